/*
 * Checks that the save database gives back exactly what was put into it, or refuses with
 * SaveError. The fixture tests write through SaveConnection, or damage the file with raw SQL, then
 * compare the stored columns with the records that Get returns. StartScreenVisit has to come
 * first, because it makes the tables and sets the path in DbScript::ConnectionString that the raw
 * helpers open. The record tests at the end need no file: they build records by hand and check
 * their log text and number parsing.
 */
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "SaveFixture.hpp"
#include "save/SaveConnection.hpp"

namespace fs = std::filesystem;

using SaveConnectionTest = SaveFixture;

namespace {
// Puts SQLite's storage type in front of the value, so a number kept as text would give "text:3"
// and not match "integer:3". The names are pasted straight into the SQL, so pass plain
// identifiers.
std::string Column(const std::string& path, const char* table, const char* column) {
    return SaveFixture::Text(path, std::string("SELECT typeof(") + column + ") || ':' || " + column + " FROM " +
                                       table + " WHERE id=1");
}
}  // namespace

TEST_F(SaveConnectionTest, UpdatesStoreIntegersAndReadBackThroughTheRecords) {
    StartScreenVisit();
    const std::string path = DbScript::ConnectionString;
    {
        // The inner block closes this connection before the file is inspected, so the checks below
        // read what reached the file and nothing the writer still holds.
        SaveConnection c;
        c.SetLifecount(3);
        c.SetUnlockLevels(7);
        c.SetRated();
    }
    // Stored exactly as the quoted-value statements would store them: integers, not text.
    EXPECT_EQ(Column(path, "Lifes", "Lifecount"), "integer:3");
    EXPECT_EQ(Column(path, "Levels", "UnlockLevels"), "integer:7");
    EXPECT_EQ(Column(path, "RatingController", "Rated"), "integer:1");

    SaveConnection c;  // a new connection sees what the previous one wrote
    const Lifes l = c.Get<Lifes>(1);
    // The record carries Lifecount as text although the column holds an integer; LifecountValue
    // does the parsing.
    EXPECT_EQ(l.Lifecount, "3");
    EXPECT_EQ(l.LifecountValue(), 3);
    EXPECT_EQ(c.Get<Levels>(1).UnlockLevels, 7);
    EXPECT_EQ(c.Get<RatingController>(1).Rated, 1);
}

TEST_F(SaveConnectionTest, AMissingRowOneFailsAndIsNotRecreated) {
    StartScreenVisit();
    Exec(DbScript::ConnectionString, "DELETE FROM Levels WHERE id=1");
    try {
        SaveConnection c;
        c.Get<Levels>(1);
        FAIL() << "row 1 was found";
    } catch (const SaveError& e) {
        EXPECT_STREQ(e.what(), "No row with id 1 in table Levels");
    }
    // CreateTable runs again here on tables that already exist. It must not put the deleted row
    // back, or lost progress would silently turn into a fresh start.
    StartScreenVisit();
    SaveConnection c;
    EXPECT_THROW(c.Get<Levels>(1), SaveError);
    c.SetUnlockLevels(5);  // an UPDATE of a missing row changes nothing
    EXPECT_EQ(Count(DbScript::ConnectionString, "SELECT count(*) FROM Levels"), 0);
}

TEST_F(SaveConnectionTest, AStoredValueIsNeverReadAsAnotherNumber) {
    struct Case {
        const char* update;
        std::optional<int> unlockLevels;  // nothing: the read is refused
        std::optional<int> rated;
    };
    // The large values are chosen so that cutting them to 32 bits gives a believable number:
    // -4294967295 is 1 - 2^32 and would become 1, the value of a fresh save. SQLite keeps 'abc'
    // and 2.5 as they are even in an integer column, so the reader has to refuse them. The last
    // case holds the two ends of the int range, which must still be accepted.
    const Case cases[] = {
        {"UPDATE Levels SET UnlockLevels=4294967301", std::nullopt, 0},  // would wrap to 5
        {"UPDATE Levels SET UnlockLevels=-4294967295", std::nullopt, 0},
        {"UPDATE Levels SET UnlockLevels='abc'", std::nullopt, 0},
        {"UPDATE Levels SET UnlockLevels=2.5", std::nullopt, 0},
        {"UPDATE RatingController SET Rated=1099511627776", 1, std::nullopt},  // would wrap to 0
        {"UPDATE Levels SET UnlockLevels=2147483647; UPDATE RatingController SET Rated=-2147483648",
         2147483647, INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.update);
        // Each case starts from a new file, so damage done by one cannot decide the result of the
        // next. The undamaged table is read too, to show that a bad value in one does not block
        // the other.
        fs::remove_all(root);
        fs::create_directories(root);
        StartScreenVisit();
        Exec(DbScript::ConnectionString, c.update);
        SaveConnection save;
        if (c.unlockLevels) EXPECT_EQ(save.Get<Levels>(1).UnlockLevels, *c.unlockLevels);
        else EXPECT_THROW(save.Get<Levels>(1), SaveError);
        if (c.rated) EXPECT_EQ(save.Get<RatingController>(1).Rated, *c.rated);
        else EXPECT_THROW(save.Get<RatingController>(1), SaveError);
    }
    // 4294967297 is 2^32 + 1 and would wrap to a plausible 1.
    Exec(DbScript::ConnectionString, "UPDATE sqlite_sequence SET seq=4294967297 WHERE name='Lifes'");
    SaveConnection save;
    EXPECT_THROW(save.Sequences(), SaveError);
}

TEST(SaveRecords, TextFormsForTheLog) {
    EXPECT_EQ((Lifes{1, "2"}).ToString(), "[Lifes: id=1, Lifes=2]");
    EXPECT_EQ((Levels{1, 10}).ToString(), "[Levels: id=1, UnlockLevels=10]");
    EXPECT_EQ((RatingController{1, 0}).ToString(), "[RatingController: id=1,Rated=0]");
    EXPECT_EQ((sqlite_sequence{"Lifes", 1}).ToString(), "[sqlite_sequence: name=Lifes, seq=1]");
}

TEST(SaveRecords, LifecountParsesOnlyDecimalIntegers) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The whole text must be a number that fits an int: "3 " fails on its trailing space and
    // 2147483648 is one past the maximum. Where ok is false, value is not looked at.
    const Case cases[] = {{"3", true, 3},      {"0", true, 0},     {"-1", true, -1},  {"+4", true, 4},
                          {"2147483647", true, 2147483647},        {"2147483648", false, 0},
                          {"", false, 0},      {"abc", false, 0},  {"3.5", false, 0}, {"3 ", false, 0},
                          {"-", false, 0},     {"0x10", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Lifes l{1, c.text};
        if (c.ok) EXPECT_EQ(l.LifecountValue(), c.value);
        else EXPECT_THROW(l.LifecountValue(), SaveError);
    }
}

TEST(SaveRecords, AHugeLifecountIsQuotedShortWithItsLength) {
    // 'a' and then two-byte letters: a cut at byte 200 would split one in half.
    std::string accents = "a";
    // After the 'a', the letters start at odd offsets. One takes bytes 199 and 200, so keeping the
    // first 200 bytes would leave its first half alone at the end.
    for (int i = 0; i < 500000; ++i) accents += "\xC3\xA9";
    for (const std::string& text : {std::string(1000000, 'x'), accents}) {
        try {
            Lifes{1, text}.LifecountValue();
            FAIL() << "parsed";
        } catch (const SaveError& e) {
            const std::string message = e.what();
            EXPECT_LT(message.size(), 300u);
            EXPECT_NE(message.find(std::to_string(text.size()) + " bytes"), std::string::npos) << message;
            // By default dump() throws on text that is not valid UTF-8, which makes it a check for
            // a split letter.
            EXPECT_NO_THROW(nlohmann::json(message).dump()) << "not valid UTF-8";
        }
    }
}
