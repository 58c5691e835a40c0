#pragma once
// The checks and the recovery every SQLite file of the game shares (the profile, the analytics events): is
// the file a sound database, and moving a damaged one aside, with its -wal, -shm and -journal files, to
// "<name>.corrupt-YYYYMMDD-HHMMSS" so that a fresh one can take its place and the old one stays for
// whoever wants to look at it.
#include <filesystem>
#include <string>
#include <system_error>

struct sqlite3;

namespace bf {

class DatabaseFile {
public:
    enum class Verdict {
        Ok,
        Damaged,  // not a database, or the database fails its check: move it aside and start afresh
        Failed,   // cannot be read at all for another reason (locked, out of memory, ...)
    };

    // Runs SQLite's quick check on an open connection, before anything is written. reason says what is
    // wrong unless the verdict is Ok.
    static Verdict Check(sqlite3* db, std::string& reason);
    // The cheap check for a file whose every start must not read it whole: its header and its schema (where a
    // file that is not a database, or whose first pages are damaged, shows itself). Damage in the pages of
    // its tables shows later, in the statements that read them.
    static Verdict CheckSchema(sqlite3* db, std::string& reason);
    // Whether an SQLite result code means the file is damaged or not a database.
    static bool IsDamage(int code);

    // Renames file (and its side files) to a free "<name>.corrupt-<stamp>[-n]" name. Returns that name, or
    // an empty path with ec set when the file itself could not be moved.
    static std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& ec);
};

}  // namespace bf
