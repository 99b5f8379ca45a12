#include "SaveFixture.hpp"
#include "save/SaveConnection.hpp"

using SaveConnectionTest = SaveFixture;

namespace {
std::string Column(const std::string& path, const char* table, const char* column) {
    return SaveFixture::Text(path, std::string("SELECT typeof(") + column + ") || ':' || " + column + " FROM " +
                                       table + " WHERE id=1");
}
}  // namespace

TEST_F(SaveConnectionTest, UpdatesStoreIntegersAndReadBackThroughTheRecords) {
    StartScreenVisit();
    const std::string path = DbScript::ConnectionString;
    {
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
    StartScreenVisit();
    SaveConnection c;
    EXPECT_THROW(c.Get<Levels>(1), SaveError);
    c.SetUnlockLevels(5);  // an UPDATE of a missing row changes nothing
    EXPECT_EQ(Count(DbScript::ConnectionString, "SELECT count(*) FROM Levels"), 0);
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
