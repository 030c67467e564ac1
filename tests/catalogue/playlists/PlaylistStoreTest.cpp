// SPDX-License-Identifier: GPL-3.0-or-later
// Hunts publications that are lost, mixed up, or changed by somebody else, on both kinds of database.
#include "catalogue/playlists/PlaylistStore.h"
#include "tests/catalogue/playlists/PrivatePostgres.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSqlError>
#include <QSqlQuery>

#include <set>
#include <thread>

namespace zib {
namespace {

using namespace Qt::StringLiterals;

const QString ann = u"Ann_Lee-0123456789abcdef0123456789abcdef"_s;
const QString bob = u"Ann_Lee-fedcba9876543210fedcba9876543210"_s;

enum class Kind { Sqlite, Postgres };

class PlaylistStoreTest : public testing::TestWithParam<Kind> {
  protected:
    static void TearDownTestSuite() { server().reset(); }

    PlaylistStoreTest()
    {
        if (GetParam() == Kind::Sqlite) {
            location_ = folder_.filePath(u"playlists.sqlite"_s);
            return;
        }
        if (!server())
            server() = std::make_unique<test::PrivatePostgres>();
        location_ = server()->location();
        if (auto earlier = opened())
            QSqlQuery(earlier->connection()).exec(u"DELETE FROM playlists"_s);
    }

    static std::unique_ptr<test::PrivatePostgres>& server()
    {
        static std::unique_ptr<test::PrivatePostgres> instance;
        return instance;
    }

    [[nodiscard]] tl::expected<Database, QString> opened() const
    {
        return Database::open(location_, PlaylistStore::schema());
    }

    PlaylistStore& store()
    {
        if (!store_)
            store_.emplace(*opened());
        return *store_;
    }

    static PlaylistForm form(const QString& name, const QStringList& tags = {})
    {
        return {.user = ann,
                .name = name,
                .description = u"'; DROP TABLE playlists; --\\"_s,
                .artists = u"A, B"_s,
                .tags = tags,
                .archive = QByteArray("\x00\xff'\\\n bytes", 11)};
    }

    int published(const PlaylistForm& form, qint64 now = 1)
    {
        return store().publish(form, {{u"T"_s, u"A"_s, u""_s, 61, u"http://h/1"_s}}, now).value_or(-1);
    }

    QStringList names(const ListQuery& query)
    {
        QStringList result;
        const auto playlists = *store().list(query);
        for (const auto& playlist : playlists)
            result.append(playlist.name);
        return result;
    }

    QTemporaryDir folder_;
    QString location_;
    std::optional<PlaylistStore> store_;
};

TEST_P(PlaylistStoreTest, GivesEveryByteBack)
{
    const int id = published(form(u"Größe 歌 ' \" %1 ?"_s, {u"rock & roll"_s, u"歌"_s}), 1764032400123);
    ASSERT_GT(id, 0);
    EXPECT_EQ(*store().archive(id), form({}).archive);
    const auto playlist = *store().playlist(id);
    ASSERT_TRUE(playlist);
    EXPECT_EQ(playlist->name, u"Größe 歌 ' \" %1 ?"_s);
    EXPECT_EQ(playlist->author, u"Ann Lee"_s);
    EXPECT_EQ(playlist->description, form({}).description);
    EXPECT_EQ(playlist->tags, (QStringList{u"rock & roll"_s, u"歌"_s}));
    EXPECT_EQ(playlist->published, 1764032400123);
    EXPECT_EQ(playlist->songCount, 1);
    EXPECT_EQ(playlist->seconds, 61);
    EXPECT_EQ(store().songs(id)->value(0).location, u"http://h/1"_s);
    EXPECT_FALSE(*store().playlist(id ^ 1));
    EXPECT_FALSE(*store().archive(id ^ 1));

    // The secret stands nowhere.
    QSqlQuery query(opened()->connection());
    ASSERT_TRUE(query.exec(u"SELECT * FROM playlists"_s) && query.next());
    for (int column = 0; column < 14; ++column)
        EXPECT_FALSE(query.value(column).toByteArray().contains("0123456789abcdef")) << column;
}

TEST_P(PlaylistStoreTest, LetsOnlyThePublisherReplace)
{
    const int id = published(form(u"First name"_s, {u"old"_s}));
    auto again = form(u"Second"_s, {u"new"_s});
    again.id = id;
    again.user = bob;
    EXPECT_EQ(store().publish(again, {}, 5).error(), StoreError::NotYours);
    EXPECT_EQ(names({.tag = u"old"_s}), QStringList{u"First name"_s});
    again.user = ann;
    EXPECT_EQ(*store().publish(again, {}, 5), id);
    EXPECT_EQ((*store().playlist(id))->name, u"Second"_s);
    EXPECT_EQ((*store().playlist(id))->published, 1);
    EXPECT_TRUE(names({.tag = u"old"_s}).isEmpty());
    EXPECT_EQ(names({.words = u"sec"_s, .tag = u"NEW"_s}), QStringList{u"Second"_s});
    again.hidden = true;
    EXPECT_EQ(*store().publish(again, {}, 6), id);
    EXPECT_TRUE(names({}).isEmpty());
    EXPECT_TRUE(names({.tag = u"new"_s}).isEmpty());
    EXPECT_TRUE((*store().playlist(id))->hidden);
    again.id = id ^ 1;
    EXPECT_EQ(store().publish(again, {}, 7).error(), StoreError::NotYours);
    EXPECT_FALSE(*store().playlist(id ^ 1));
}

TEST_P(PlaylistStoreTest, ListsNewestFirstInPages)
{
    constexpr int count = 2 * PlaylistStore::listLength + 5;
    for (int i = 0; i < count; ++i) {
        auto next = form(u"Summer Night %1"_s.arg(i), {i % 2 == 0 ? u"even"_s : u"odd"_s});
        next.hidden = i % 10 == 9;
        ASSERT_GT(published(next, i / 3), 0); // three of a moment
    }
    std::set<int> seen;
    ListQuery query;
    qint64 newest = count;
    while (true) {
        const auto page = *store().list(query);
        for (const auto& playlist : page.mid(0, PlaylistStore::listLength)) {
            EXPECT_TRUE(seen.insert(playlist.id).second);
            EXPECT_LE(playlist.published, newest);
            newest = playlist.published;
        }
        if (page.size() <= PlaylistStore::listLength)
            break;
        const auto& last = page.at(PlaylistStore::listLength - 1);
        query.after = {last.published, last.id};
    }
    EXPECT_EQ(seen.size(), size_t(count - count / 10));
    EXPECT_EQ(names({.words = u"night summ 31"_s, .tag = u"odd"_s}), QStringList{u"Summer Night 31"_s});
    EXPECT_TRUE(names({.words = u"ummer"_s}).isEmpty());
    EXPECT_TRUE(names({.words = u"31"_s, .tag = u"even"_s}).isEmpty());
}

TEST_P(PlaylistStoreTest, KeepsPublicationsOfTheSameMomentApart)
{
    constexpr int threads = 4;
    constexpr int each = 25;
    std::vector<std::vector<int>> ids(threads);
    {
        std::vector<std::jthread> publishers;
        for (int i = 0; i < threads; ++i)
            publishers.emplace_back([this, &mine = ids[size_t(i)], i] {
                PlaylistStore own(*opened()); // as another process has it; all make the tables at once
                for (int n = 0; n < each; ++n)
                    mine.push_back(own.publish(form(u"%1 %2"_s.arg(i).arg(n)), {}, 1).value_or(-1));
            });
    }
    std::set<int> all;
    for (int i = 0; i < threads; ++i) {
        for (int n = 0; n < each; ++n) {
            const int id = ids[size_t(i)][size_t(n)];
            ASSERT_GT(id, 0);
            EXPECT_TRUE(all.insert(id).second);
            EXPECT_EQ((*store().playlist(id))->name, u"%1 %2"_s.arg(i).arg(n));
        }
    }
}

TEST_P(PlaylistStoreTest, SaysWhatIsWrongWithADatabase)
{
    const int id = published(form(u"N"_s));
    if (GetParam() == Kind::Postgres) {
        server()->endConnections();
        EXPECT_EQ(store().archive(id).error(), StoreError::Unavailable);
        EXPECT_EQ(*store().archive(id), form({}).archive); // a new connection
        const auto unreachable = Database::open(u"postgresql://zib:secret@localhost/x?host=/no/such/folder"_s,
                                                PlaylistStore::schema());
        ASSERT_FALSE(unreachable);
        EXPECT_FALSE(unreachable.error().contains(u"secret"));
    }
    auto newer = PlaylistStore::schema();
    const auto versions = newer.versions.size();
    newer.versions.append({u"ALTER TABLE playlists ADD COLUMN later INTEGER"_s});
    EXPECT_TRUE(Database::open(location_, newer));
    EXPECT_FALSE(opened());
    QSqlQuery query(Database::open(location_, newer)->connection());
    EXPECT_TRUE(query.exec(u"ALTER TABLE playlists DROP COLUMN later"_s));
    EXPECT_TRUE(query.exec(GetParam() == Kind::Sqlite
                               ? u"PRAGMA user_version = %1"_s.arg(versions)
                               : u"UPDATE schema_versions SET version = %1"_s.arg(versions)));
    EXPECT_TRUE(opened());
    newer.versions.append({u"CREATE TABLE half (n INTEGER)"_s, u"no statement"_s});
    EXPECT_FALSE(Database::open(location_, newer));
    EXPECT_FALSE(query.exec(u"SELECT n FROM half"_s)); // all or nothing
    EXPECT_TRUE(opened());
}

INSTANTIATE_TEST_SUITE_P(Databases, PlaylistStoreTest, testing::Values(Kind::Sqlite, Kind::Postgres),
                         [](const auto& kind) {
                             return kind.param == Kind::Sqlite ? std::string("Sqlite")
                                                               : std::string("Postgres");
                         });

} // namespace
} // namespace zib
