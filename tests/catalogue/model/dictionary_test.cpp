// The object id dictionary: handing out ids, duplicates outside and during a
// load, re-numbering, unregistering and the integrity report.
#include "testobjects.h"

#include "catalogue/model/glas.h"
#include "catalogue/model/glaspreis.h"
#include "catalogue/model/objectpool.h"
#include "foundation/exceptions.h"

#include <algorithm>
#include <cstring>
#if VSK_OBJECT_POOL_BYPASS
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#endif
#include <functional>
#include <limits>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

class Dictionary : public ::testing::Test {
protected:
    // An object registered under aId (ids are taken from text only while the root loads).
    template <class T> std::unique_ptr<T> WithId(qint64 aId) {
        auto object = NewObject<T>(&root, false);
        Tvsk6Dataobject::TLoadingScope loading(root);
        object->SetObjectIdFromText(QString::number(aId));
        return object;
    }

    TestClock clock;
    Tvsk6Dataobject root;
    TvskxObjectDictionary &dict = root.ObjectDict();
};

TEST(DictionaryAlone, NextAndLastIds) {
    TvskxObjectDictionary dict;
    EXPECT_EQ(dict.NextObjectId(), 1);
    EXPECT_TRUE(dict.RaiseOnDuplicateObjectId());
    dict.SetLastObjectId(7);
    EXPECT_EQ(dict.NextObjectId(), 8);
    dict.SetLastObjectId(5);
    EXPECT_EQ(dict.LastObjectId(), 7);
    EXPECT_EQ(dict.IdUsedPercent(), 0);
    dict.SetLastObjectId(std::numeric_limits<qint64>::max() / 2);
    EXPECT_EQ(dict.IdUsedPercent(), 49);
    EXPECT_EQ(dict.IdRemainPercent(), 51);
    dict.SetLastObjectId(std::numeric_limits<qint64>::max());
    EXPECT_EQ(dict.IdUsedPercent(), 100);
}

TEST_F(Dictionary, RegisteringRaisesTheLastId) {
    const int parts = dict.RegisteredObjects(); // the root's own parts
    auto row = WithId<TTestRow>(40);
    EXPECT_EQ(dict.ObjectFromId(40), row.get());
    EXPECT_EQ(dict.NextObjectId(), 41);
    EXPECT_TRUE(dict.Exists(row.get()));
    EXPECT_TRUE(dict.CheckIntegrityObject(row.get()));
    EXPECT_TRUE(dict.CheckIntegrityForObjectId(40));
    EXPECT_FALSE(dict.CheckIntegrityForObjectId(41));
    // Under its current id nothing changes; under a new one the old id is free again.
    dict.AddOrUpdate(row.get());
    EXPECT_EQ(dict.RegisteredObjects(), parts + 1);
    {
        Tvsk6Dataobject::TLoadingScope loading(root);
        row->SetObjectIdFromText(QStringLiteral("12"));
    }
    EXPECT_EQ(dict.ObjectFromId(40), nullptr);
    EXPECT_EQ(dict.ObjectFromId(12), row.get());
    EXPECT_EQ(dict.Count(), parts + 1);
    auto other = WithId<TTestOther>(40);
    EXPECT_EQ(dict.ObjectFromId(40), other.get());
    // Outside a load an "OID" changes nothing; 0 never does.
    row->SetObjectIdFromText(QStringLiteral("13"));
    EXPECT_EQ(row->ObjectID(), 12);
    Tvsk6Dataobject::TLoadingScope loading(root);
    row->SetObjectIdFromText(QStringLiteral("0"));
    EXPECT_EQ(row->ObjectID(), 12);
}

TEST_F(Dictionary, DuplicateDuringALoadGetsANewIdAndARecord) {
    auto first = WithId<TTestRow>(42);
    auto second = NewObject<TTestOther>(&root, false);
    {
        Tvsk6Dataobject::TLoadingScope loading(root);
        EXPECT_FALSE(dict.RaiseOnDuplicateObjectId());
        second->SetObjectIdFromText(QStringLiteral("42"));
    }
    EXPECT_TRUE(dict.RaiseOnDuplicateObjectId());
    EXPECT_EQ(second->ObjectID(), 43);
    EXPECT_EQ(dict.ObjectFromId(43), second.get());
    EXPECT_EQ(dict.ObjectFromId(42), first.get());
    ASSERT_EQ(dict.ErrorInfoCount(), 1);
    const auto &record = dict.ErrorInfoArray()[0];
    EXPECT_EQ(record.Kind(), TvskxObjectDictionary::eikAddOrUpdate);
    EXPECT_EQ(record.ObjectID(), 43);
    EXPECT_EQ(record.ErrorString(),
              QStringLiteral("TTestOther - ObjektId 42 gibt es schon. vorhandenes Object:TTestRow - Neue ID 43 zugewiesen"));
    EXPECT_EQ(dict.ErrorInfoAsStringCR(), record.ErrorString() + QStringLiteral("\r\n"));
    EXPECT_EQ(dict.ErrorInfoAsStringCR(0), QString());
    dict.ClearErrorInfo();
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
}

TEST_F(Dictionary, DuplicateOutsideALoadRaisesAndChangesNothing) {
    auto first = WithId<TTestRow>(42);
    auto second = WithId<TTestOther>(50);
    try {
        Tvsk6Dataobject::TLoadingScope loading(root);
        dict.SetRaiseOnDuplicateObjectId(true);
        second->SetObjectIdFromText(QStringLiteral("42"));
        FAIL() << "no error";
    } catch (const EjxException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("\r\n\r\nTvskxObjectDictionary.AddOrUpdate (2)\r\n\r\n"
                                              "Object Id vorhadnen: 42\r\n\r\nvorhandenes Object:TTestRow\r\n"
                                              "neues Object:TTestOther\r\n\r\n"));
    }
    EXPECT_EQ(second->ObjectID(), 50);
    EXPECT_EQ(dict.ObjectFromId(50), second.get());
    EXPECT_EQ(dict.ObjectFromId(42), first.get());
    QString report;
    EXPECT_TRUE(dict.CheckIntegrity(report));
}

TEST_F(Dictionary, ReNumberingInAscendingIdOrder) {
    // The root's own parts hold the ids 1 .. parts, below the rows' ids.
    const int parts = dict.RegisteredObjects();
    ASSERT_LT(parts, 10);
    auto a = WithId<TTestRow>(3000);
    auto b = WithId<TTestRow>(10);
    auto c = WithId<TTestOther>(500);
    dict.ReNumObjectIds();
    EXPECT_EQ(root.Bezeichnungsvorgaben().ObjectID(), 1000);
    EXPECT_EQ(b->ObjectID(), 1000 + parts);
    EXPECT_EQ(c->ObjectID(), 1000 + parts + 1);
    EXPECT_EQ(a->ObjectID(), 1000 + parts + 2);
    EXPECT_EQ(dict.NextObjectId(), 1000 + parts + 3 + 10000 + 1);
    EXPECT_EQ(dict.ObjectFromId(1000 + parts + 2), a.get());
    EXPECT_EQ(dict.RegisteredObjects(), parts + 3);
    EXPECT_EQ(dict.ErrorInfoCount(), 0);
}

TEST(DictionaryAlone, ReNumberingThreeAndNone) {
    Tvsk6Dataobject root;
    const int parts = root.ObjectDict().RegisteredObjects();
    auto row = NewObject<TTestRow>(&root);
    root.ObjectDict().ReNumObjectIds();
    EXPECT_EQ(row->ObjectID(), 1000 + parts);
    EXPECT_EQ(root.ObjectDict().NextObjectId(), 1000 + parts + 1 + 10000 + 1);
    TvskxObjectDictionary empty;
    empty.ReNumObjectIds();
    EXPECT_EQ(empty.NextObjectId(), 11001);
}

TEST_F(Dictionary, UnregisteringAfterClearIsRecorded) {
    auto row = WithId<TTestRow>(77);
    dict.Clear();
    EXPECT_EQ(dict.RegisteredObjects(), 0);
    EXPECT_EQ(dict.NextObjectId(), 1);
    EXPECT_FALSE(dict.Exists(row.get()));
    row.reset();
    ASSERT_EQ(dict.ErrorInfoCount(), 2);
    EXPECT_EQ(dict.ErrorInfoArray()[0].Kind(), TvskxObjectDictionary::eikRemove);
    EXPECT_EQ(dict.ErrorInfoAsStringCR(), QStringLiteral("Objekt (TTestRow) > ObjektId (77) konnten nicht entfernt werden\r\n"
                                                         "Objekt (TTestRow) > Objekt (77) konnten nicht entfernt werden\r\n"));
}

TEST_F(Dictionary, DestroyingWithObjectsRegisteredIsReported) {
    QString report;
    EXPECT_FALSE(dict.CheckFreed(report));
    EXPECT_EQ(report, QStringLiteral("Nicht alle Objecte wurden korrekt frei gegeben."));
    TvskxObjectDictionary empty;
    EXPECT_TRUE(empty.CheckFreed(report));
    EXPECT_EQ(report, QString());
}

TEST_F(Dictionary, OnlyTheRootsDictionaryMaySetIdsDirectly) {
    auto row = NewObject<TTestRow>(&root);
    TvskxObjectDictionary foreign;
    EXPECT_THROW_MSG(row->SetObjectIdDictIsCallingObject(&foreign, 5), EjxException,
                     QStringLiteral("\r\n\r\nTCustomVskxObject.SetObjectIdDictIsCallingObject\r\n\r\n"
                                    "Die Funktion darf nur von Rootvsk6Dataobject.ObjectDict aufgerufen werden\r\n\r\n"));
    auto freeStanding = TCustomVskxObject::Create<TTestRow>(nullptr, nullptr, false);
    EXPECT_THROW(freeStanding->SetObjectIdDictIsCallingObject(&foreign, 5), EjxArgumentNilException);
    row->SetObjectIdDictIsCallingObject(&dict, 5);
    EXPECT_EQ(row->ObjectID(), 5);
    row->SetObjectIdDictIsCallingObject(&dict, dict.LastObjectId()); // back to its registered id
}

TEST_F(Dictionary, LoadedIdsRaiseTheNextId) {
    // Every object made while loading first takes the next id, then its stored one.
    Tvsk6Dataobject other;
    auto list = NewList<TTestRowList>(&other);
    {
        Tvsk6Dataobject::TLoadingScope loading(other);
        other.ObjectDict().SetLastObjectId(500);
        list->LoadFromXMLStream("<TRL><TR><OID>100</OID></TR><TR><OID>300</OID></TR><TR><OID>100</OID></TR></TRL>");
    }
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Items(0)->ObjectID(), 100);
    EXPECT_EQ(list->Items(1)->ObjectID(), 300);
    EXPECT_EQ(list->Items(2)->ObjectID(), 504); // the duplicate 100 got a new id
    EXPECT_EQ(other.ObjectDict().NextObjectId(), 505);
    EXPECT_EQ(other.ObjectDict().ErrorInfoCount(), 1);
    list.reset();
}

} // namespace

// The id table against a plain map: ids in one run, runs that meet modulo
// the table size, multiples of a large power of two, negative and random
// ids, the interleaved runs of a saved file (a lens, its two ranges, its
// seven price rows, each kind numbered in a run of its own), parts
// registered before their objects, ids with gaps, a few ids and then a run
// far above them (as after a renumbering), descending ids, runs across 0 and
// across the largest id, with removals in between, ids registered again and
// removals after. Each entry keeps its class (three of them and none).
TEST(ObjectIdTable, AgreesWithAMapForEveryIdPattern) {
    const auto fake = [](qint64 aId) { return reinterpret_cast<TCustomVskxObject *>(quintptr(aId) * 2 + 1); };
    static const TClassInfo classA("A", nullptr, nullptr), classB("B", nullptr, nullptr), classC("C", nullptr, nullptr);
    const TClassInfo *const classes[] = {&classA, nullptr, &classB, &classC};
    const auto classOf = [&](TCustomVskxObject *aObject) { return classes[(quintptr(aObject) >> 3) % 4]; };
    std::mt19937_64 random(7);
    const std::vector<std::function<qint64(int)>> patterns = {
        [](int i) { return qint64(i) + 1; },
        [](int i) { return i % 2 ? qint64(i) + 1000 : qint64(i) + 11001; },
        [](int i) { return (qint64(i) + 1) << 20; },
        [](int i) { return -qint64(i) - 1; },
        [&](int) { return qint64(random() | 1); },
        [](int i) {
            const qint64 lens = i / 10, k = i % 10;
            return k == 0 ? 1000 + lens : k < 3 ? 20000 + lens * 2 + k - 1 : 100000 + lens * 7 + k - 3;
        },
        [](int i) { return qint64(i ^ 1) + 1; },
        [](int i) { return qint64(i) * (i % 7 == 0 ? 3 : 1) + 1; },
        [](int i) { return qint64(i) * 3 + 1; },
        [](int i) { return i < 100 ? qint64(i) + 1000 : qint64(i) + 20000; },
        [](int i) { return 1000000 - qint64(i); },
        [](int i) { return i < 2500 ? qint64(i) - 2500 : qint64(i) - 2499; },
        [](int i) { return qint64(quint64(std::numeric_limits<qint64>::max() - 2500) + quint64(i)); },
    };
    for (size_t p = 0; p < patterns.size(); ++p) {
        SCOPED_TRACE(p);
        TObjectIdTable table;
        std::unordered_map<qint64, TCustomVskxObject *> map;
        std::vector<qint64> ids;
        for (int i = 0; i < 5000; ++i) {
            const qint64 id = patterns[p](i);
            ids.push_back(id);
            table.Insert(id, fake(id), classOf(fake(id)));
            map[id] = fake(id);
            if (i % 3 == 2) {
                const qint64 gone = ids[size_t(random() % ids.size())];
                EXPECT_EQ(table.Remove(gone), map.erase(gone) == 1);
            }
        }
        const auto agrees = [&] {
            EXPECT_EQ(table.size(), qsizetype(map.size()));
            for (qint64 id : ids) {
                const TObjectIdTable::TEntry e = table.Find(id);
                const auto it = map.find(id);
                ASSERT_EQ(e.Object != nullptr, it != map.end()) << id;
                if (e.Object) {
                    EXPECT_EQ(e.Object, it->second);
                    EXPECT_EQ(e.Class, classOf(e.Object));
                }
            }
            EXPECT_EQ(table.Find(0).Object, nullptr);
            qsizetype visited = 0;
            table.ForEach([&](const TObjectIdTable::TEntry &e) {
                ++visited;
                EXPECT_EQ(map.at(e.Key), e.Object);
                EXPECT_EQ(e.Class, classOf(e.Object));
            });
            EXPECT_EQ(visited, qsizetype(map.size()));
            // MaxKey, trimmed, is the largest key held.
            table.TrimMaxKey();
            if (!map.empty()) {
                EXPECT_EQ(table.MaxKey(), std::max_element(map.begin(), map.end())->first);
            }
        };
        agrees();
        // Every third id registered again: removed ones come back, the others change their object.
        for (size_t i = 0; i < ids.size(); i += 3) {
            TCustomVskxObject *again = fake(ids[i] ^ 0x100);
            if (map.count(ids[i]))
                table.Insert(ids[i], again, classOf(again));
            else
                table.InsertNew(ids[i], again, classOf(again));
            map[ids[i]] = again;
        }
        agrees();
        for (qint64 id : ids) table.Remove(id);
        EXPECT_TRUE(table.isEmpty());
        EXPECT_EQ(table.Find(ids.front()).Object, nullptr);
    }
}

// The pool hands out distinct aligned slots (one by one or a thousand at a
// time), reuses freed ones first and gives back all blocks but one when the
// last object goes.
TEST(ObjectPool, ReusesSlotsAndGivesBlocksBack) {
    TObjectPool pool(104);
    std::vector<unsigned char *> objects(50000);
    for (size_t i = 0; i < objects.size(); i += 1000) {
        if (i / 1000 % 2)
            pool.AllocateMany(reinterpret_cast<void **>(&objects[i]), 1000);
        else
            for (size_t k = i; k < i + 1000; ++k) objects[k] = static_cast<unsigned char *>(pool.Allocate());
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        ASSERT_EQ(reinterpret_cast<quintptr>(objects[i]) % alignof(std::max_align_t), 0u);
        std::memset(objects[i], int(i & 0xff), 104);
    }
    EXPECT_EQ(pool.Live(), 50000u);
    ASSERT_EQ(pool.Blocks(), 3u);
    for (size_t i = 0; i < objects.size(); ++i)
        ASSERT_EQ(objects[i][103], static_cast<unsigned char>(i & 0xff)) << i; // no slot handed out twice
    unsigned char *freed = objects[77];
    pool.Free(freed);
#if VSK_OBJECT_POOL_BYPASS
    EXPECT_TRUE(__asan_address_is_poisoned(freed + 8)); // a freed slot cannot be touched
#endif
    EXPECT_EQ(pool.Allocate(), freed);
#if VSK_OBJECT_POOL_BYPASS
    EXPECT_FALSE(__asan_address_is_poisoned(freed + 8));
#endif
    // The first block goes back to the system once its objects are gone, while the others live.
    size_t gone = 0;
    while (pool.Blocks() == 3) pool.Free(objects[gone++]);
    EXPECT_LT(gone, 25000u);
    EXPECT_EQ(pool.Live(), 50000u - gone);
    for (size_t i = gone; i < objects.size(); ++i)
        ASSERT_EQ(objects[i][103], static_cast<unsigned char>(i & 0xff)) << i;
    for (size_t i = gone; i < objects.size(); ++i) pool.Free(objects[i]);
    EXPECT_EQ(pool.Live(), 0u);
    EXPECT_EQ(pool.Blocks(), 1u);
    // Still usable afterwards.
    void *again = pool.Allocate();
    EXPECT_NE(again, nullptr);
    pool.Free(again);
}

// The pool behind the price rows, forced on (the sanitizer build otherwise
// takes every row from the global allocator): rows made while it is on come
// from it and go back to it even after the switch is off again, rows made
// while it is off go back to the global allocator, and a freed row's slot
// cannot be touched.
TEST(ObjectPool, ForcedOnPriceRowsComeFromThePoolAndGoBackWhereTheyCameFrom) {
    TestClock clock;
    Tvsk6Dataobject root;
    Tvsk6DataGlasPreisListe &rows = root.Glasliste().AddGlas()->GlasPreisListe();
    SetObjectPoolsForced(false);
    rows.AddGlaspreis()->SetPreis(1);
    SetObjectPoolsForced(true);
    for (int i = 0; i < 30000; ++i) rows.AddGlaspreis()->SetPreis(2 + i);
    // Rows made together take their memory as the others do.
    const Tvsk6DataGlasPreisListe::TNewRow half{1, 0, Tvsk6Durchmesser(), 1, 0, 0.5};
    [[maybe_unused]] const int together = rows.AddRows(std::vector<Tvsk6DataGlasPreisListe::TNewRow>(3000, half));
    SetObjectPoolsForced(false);
    [[maybe_unused]] const int alone = rows.AddRows({half});
    SetObjectPoolsForced(true);
    rows.AddGlaspreis()->SetPreis(-1);
#if VSK_OBJECT_POOL_BYPASS
    EXPECT_TRUE(__sanitizer_get_ownership(rows.Items(0)));   // global allocator
    EXPECT_FALSE(__sanitizer_get_ownership(rows.Items(1)));  // pool
    EXPECT_FALSE(__sanitizer_get_ownership(rows.Items(together + 2999)));
    EXPECT_TRUE(__sanitizer_get_ownership(rows.Items(alone)));
    auto *gone = reinterpret_cast<char *>(rows.Items(2));
    rows.Delete(2);
    EXPECT_TRUE(__asan_address_is_poisoned(gone + sizeof(Tvsk6DataGlasPreis) - 1));
#else
    rows.Delete(2);
#endif
    SetObjectPoolsForced(false);
    double sum = 0;
    for (int i = 0; i < rows.Count(); ++i) sum += rows.Items(i)->GespeicherterPreis();
    EXPECT_EQ(sum, 1.0 + (2.0 + 30001.0) * 30000 / 2 - 3 - 1 + 3001 * 0.5);
    rows.Delete(rows.Count() - 1); // made with the pool on, freed with it off
    rows.Delete(0);                // made with the pool off, freed with it off
    SetObjectPoolsForced(true);
    rows.ClearData(false);
    EXPECT_EQ(rows.Count(), 0);
}
