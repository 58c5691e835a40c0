#include "engine/store/DatabaseFile.hpp"

#include <sqlite3.h>

#include <ctime>

namespace bf {

namespace fs = std::filesystem;

namespace {

// "profile.db.corrupt-20240131-235959", with "-2", "-3", ... if that name is taken already.
fs::path AsideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path base = file;
    base += std::string(".corrupt-") + stamp;
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec) && n < 1000; ++n) {
        candidate = base;
        candidate += "-";
        candidate += std::to_string(n);
    }
    return candidate;
}

}  // namespace

bool DatabaseFile::IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

DatabaseFile::Verdict DatabaseFile::Check(sqlite3* db, std::string& reason) {
    // The check's first statement is where a file that is not a database at all shows itself (SQLITE_NOTADB).
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string text = verdict ? verdict : "no verdict";
        sqlite3_finalize(check);
        if (text == "ok") return Verdict::Ok;
        // SQLite lists every problem under a "*** in database main ***" heading; the first problem is enough
        // for a one-line report.
        auto newline = text.find('\n');
        if (text.rfind("***", 0) == 0 && newline != std::string::npos) {
            text.erase(0, newline + 1);
            newline = text.find('\n');
        }
        if (newline != std::string::npos) text = text.substr(0, newline) + " ...";
        reason = "it fails the integrity check: " + text;
        return Verdict::Damaged;
    }
    sqlite3_finalize(check);
    if (rc == SQLITE_DONE) return Verdict::Ok;
    reason = sqlite3_errmsg(db);
    return IsDamage(rc) ? Verdict::Damaged : Verdict::Failed;
}

DatabaseFile::Verdict DatabaseFile::CheckSchema(sqlite3* db, std::string& reason) {
    sqlite3_stmt* read = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &read, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(read);
    sqlite3_finalize(read);
    if (rc == SQLITE_ROW) return Verdict::Ok;
    reason = sqlite3_errmsg(db);
    return IsDamage(rc) ? Verdict::Damaged : Verdict::Failed;
}

fs::path DatabaseFile::MoveAside(const fs::path& file, std::error_code& ec) {
    const fs::path aside = AsideName(file);
    fs::rename(file, aside, ec);
    if (ec) return {};
    // The old log and index belong to the old file; a fresh database must not pick them up.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        fs::path side = file;
        side += suffix;
        std::error_code sideEc;
        if (!fs::exists(side, sideEc)) continue;
        fs::path sideAside = aside;
        sideAside += suffix;
        fs::rename(side, sideAside, sideEc);
        if (sideEc) fs::remove(side, sideEc);
    }
    return aside;
}

}  // namespace bf
