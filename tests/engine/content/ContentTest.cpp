// Loading content by path and by folder from a small tree made for each test, and refusing paths that leave it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>

#include "engine/content/Content.hpp"
#include "tests/support/TempDir.hpp"

namespace bf {
namespace {

namespace fs = std::filesystem;

// Creates missing parent folders first, since opening a stream does not. The stream is a
// temporary, so the file is flushed and closed when the statement ends, and binary mode keeps the
// bytes as given.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Each test gets its own tree, with the content folder one level below the temporary folder. That
// leaves room for real files just outside the root, which the refused paths point at.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write(root / "BaseStat.json", R"({"health": 120, "speed": 2.5})");
        Write(root / "Levels/Base/Level 7.json", R"({"spawns": [{"troopType": 1}, {"troopType": 2}]})");
        Write(root / "Levels/Base/Level 10.json", R"({"n": 10})");
        Write(root / "Levels/Base/Level 2.json", R"({"n": 2})");
        Write(root / "Levels/Base/Level 1.json", R"({"n": 1})");
        Write(root / "Levels/Base/notes.txt", "not a record");
        // This is not valid JSON, so a folder load that wrongly picked it up would fail instead of
        // just returning an extra record.
        Write(root / "Levels/Base/Level 7.json.bak", "{");
        fs::create_directories(root / "Levels/Base/Drafts.json");  // a folder, not a record
        Write(root / "Broken.json", "{\n  \"health\": 12,\n  \"speed\": \n}\n");
        Write(root / "Bad/a.json", "[1]");
        // The input ends after three characters, so the error is at column 4. The valid a.json
        // beside it shows that one bad record fails the whole folder and that the error names the
        // right file.
        Write(root / "Bad/b.json", "[1,");
        Write(root / "Texts/credits.txt", "Made by\n  the Bannerfall team\n");
        Write(root / "Huge.json", "[");
        // One byte over the limit: 4194304 + 1 = 4194305, the size quoted in the expected message.
        fs::resize_file(root / "Huge.json", Content::kMaxFileBytes + 1);  // sparse: nothing is written
        Write(dir.Path() / "secret.json", R"({"password": "hunter2"})");
        Write(dir.Path() / "secret.txt", "hunter2");
        fs::create_symlink("BaseStat.json", root / "Alias.json");  // a link that stays inside is fine
        fs::create_symlink(dir.Path() / "secret.json", root / "Leak.json");
        fs::create_symlink(dir.Path(), root / "LinkedOut");
        Write(root / "Linky/ok.json", "{}");
        // A valid record sits next to a link that leads out, so checking the folder's own path is
        // not enough; its entries need the check as well.
        fs::create_symlink(dir.Path() / "secret.json", root / "Linky/out.json");
    }

    // The order of these three members matters: they are initialised as declared, and root needs
    // dir just as content needs root. SetUp runs afterwards, so the content object exists before
    // the files do.
    test::TempDir dir;
    fs::path root = dir.Path() / "content";
    Content content{root};
};

TEST_F(ContentTest, LoadsARecordByItsPathWithSpaces) {
    ContentError error;
    auto level = content.Load("Levels/Base/Level 7", &error);
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_TRUE(level) << error.What();
    EXPECT_EQ(2, (*level)["spawns"][1]["troopType"].get<int>());

    auto alias = content.Load("Alias", &error);
    ASSERT_TRUE(alias) << error.What();
    EXPECT_EQ(120, (*alias)["health"].get<int>());
    // A "." step is harmless and accepted, and the error argument may be left out.
    EXPECT_TRUE(content.Load("Levels/./Base/Level 1"));
}

TEST_F(ContentTest, LoadFolderReturnsItsRecordsInFileNameOrder) {
    ContentError error;
    auto records = content.LoadFolder("Levels/Base", &error);
    ASSERT_TRUE(records) << error.What();
    std::vector<std::string> names;
    for (const auto& r : *records) names.push_back(r.name);
    // Plain file-name order: "Level 10" sorts before "Level 2". Other files and sub-folders are not records.
    EXPECT_EQ((std::vector<std::string>{"Level 1", "Level 10", "Level 2", "Level 7"}), names);
    // Positions follow the name order above: index 1 is "Level 10" and index 3 is "Level 7", the
    // one with spawns.
    EXPECT_EQ(10, (*records)[1].value["n"].get<int>());
    EXPECT_TRUE((*records)[3].value.contains("spawns"));
}

TEST_F(ContentTest, LoadTextReturnsTheFileAsItIs) {
    // Line breaks and leading spaces must survive. The fallback text makes a failed load show up
    // as a mismatch instead of an exception.
    EXPECT_EQ("Made by\n  the Bannerfall team\n", content.LoadText("Texts/credits.txt").value_or("<failed>"));
}

using Loader = std::function<bool(const Content&, ContentError*)>;

// This and the two helpers below reduce loads with different result types to one yes-or-no
// signature, so a single table can mix them. The path is captured by value because the function
// outlives the call that made it.
Loader LoadOf(std::string path) {
    return [path](const Content& c, ContentError* e) { return c.Load(path, e).has_value(); };
}
Loader FolderOf(std::string path) {
    return [path](const Content& c, ContentError* e) { return c.LoadFolder(path, e).has_value(); };
}
Loader TextOf(std::string path) {
    return [path](const Content& c, ContentError* e) { return c.LoadText(path, e).has_value(); };
}

TEST_F(ContentTest, AFaultyLoadNamesTheFileAndTheFault) {
    struct Case {
        Loader load;
        std::string what;  // the start of ContentError::What()
    };
    const Case cases[] = {
        {LoadOf("Nope"), "content/Nope.json: file not found"},
        {LoadOf("Levels/Base/Level 8"), "content/Levels/Base/Level 8.json: file not found"},
        {LoadOf("Broken"), "content/Broken.json: parse error at line 4, column 1: syntax error"},
        {LoadOf("Levels/Base/Drafts"), "content/Levels/Base/Drafts.json: not a regular file"},
        {FolderOf("Levels/Missing"), "content/Levels/Missing: folder not found"},
        {FolderOf("Bad"), "content/Bad/b.json: parse error at line 1, column 4"},
        {TextOf("Texts/none.txt"), "content/Texts/none.txt: file not found"},
        {LoadOf("Huge"), "content/Huge.json: the file is larger than 4 MB (4194305 bytes)"},
        {TextOf("Huge.json"), "content/Huge.json: the file is larger than 4 MB"},
    };
    for (const auto& c : cases) {
        ContentError error;
        EXPECT_FALSE(c.load(content, &error)) << c.what;
        // Only the start is compared, as long as the expected text, so whatever detail the JSON
        // parser adds after it is not pinned down.
        EXPECT_EQ(c.what, error.What().substr(0, c.what.size())) << error.What();
        // These faults concern a whole file or folder, so no field may be named.
        EXPECT_TRUE(error.field.empty()) << error.What();
        // The same load must also fail quietly when the caller passes no error to fill.
        EXPECT_FALSE(c.load(content, nullptr)) << "without an error to fill: " << c.what;
    }
}

TEST_F(ContentTest, PathsThatLeaveTheContentFolderAreRefused) {
    struct Case {
        Loader load;
        std::string file;  // what the error names
    };
    // The cases leave the root through "..", through absolute paths and through links. Absolute
    // ones matter because joining a folder with an absolute std::filesystem path discards the
    // folder. The error repeats the path as requested, with ".json" added for records, and not the
    // link's target; for "Linky" it names the entry that leads out.
    const Case cases[] = {
        {LoadOf("../secret"), "../secret.json"},
        {LoadOf("Levels/../../secret"), "Levels/../../secret.json"},
        {LoadOf((dir.Path() / "secret").string()), (dir.Path() / "secret.json").string()},
        {TextOf("/etc/passwd"), "/etc/passwd"},
        {TextOf("../secret.txt"), "../secret.txt"},
        {LoadOf("Leak"), "Leak.json"},
        {TextOf("LinkedOut/secret.txt"), "LinkedOut/secret.txt"},
        {FolderOf("LinkedOut"), "LinkedOut"},
        {FolderOf(".."), ".."},
        {FolderOf("Linky"), "Linky/out.json"},
    };
    for (const auto& c : cases) {
        ContentError error;
        EXPECT_FALSE(c.load(content, &error)) << c.file;
        EXPECT_EQ(c.file, error.file);
        // The targets exist, so the refusal must not be a mere "not found".
        EXPECT_EQ(std::string::npos, error.message.find("not found")) << error.What();
        EXPECT_FALSE(error.message.empty());
    }
}

TEST(ContentErrorTest, WhatNamesTheFileAndTheFieldWhenThereIsOne) {
    EXPECT_EQ("content/Levels/Base/Level 7.json: field 'spawns[2].troopType': missing",
              (ContentError{"Levels/Base/Level 7.json", "spawns[2].troopType", "missing"}.What()));
    // With an empty field the "field '...'" part is left out altogether.
    EXPECT_EQ("content/BaseStat.json: file not found", (ContentError{"BaseStat.json", "", "file not found"}.What()));
}

// Restores an environment variable when the test ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name_(name) {
        // The value is copied into a string because the pointer from getenv may stop being valid
        // once the variable changes. An empty optional means the variable was not set, which
        // differs from being set to empty text.
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~EnvGuard() {
        // A variable that was unset before is removed again, not left behind with an empty value.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ContentFindRootTest, TheEnvironmentWinsElseTheContentFolderAboveTheProgram) {
    // The environment belongs to the whole process, so without the guard the changes below would
    // leak into tests that run later.
    EnvGuard guard("BANNERFALL_CONTENT");
    setenv("BANNERFALL_CONTENT", "/opt/mods/content", 1);
    EXPECT_EQ(fs::path("/opt/mods/content"), Content::FindRoot());

    unsetenv("BANNERFALL_CONTENT");
    const fs::path found = Content::FindRoot();
    EXPECT_EQ("content", found.filename());
    // On Linux this link points to the running executable, giving a location that does not depend
    // on the working directory.
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    // A search limited to position 0 is a starts-with test. The added slash keeps a folder such as
    // /a/build from matching /a/build2.
    const bool besideTheProgram = exe.string().rfind(found.parent_path().string() + "/", 0) == 0;
    // Either next to the test program or one of its parents, or (for a build outside any tree with content/)
    // under the working directory.
    EXPECT_TRUE(besideTheProgram || found == fs::current_path() / "content") << found << " for " << exe;
}

}  // namespace
}  // namespace bf
