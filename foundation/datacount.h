#pragma once
// Counting dictionaries: each key maps to a signed count. A key stays once
// counted, also at a count of 0 or below, until it is removed or cleared; only
// a count above 0 makes it exist. The order of the keys is the dictionary's own.

#include "foundation/exceptions.h"
#include "foundation/object.h"
#include "foundation/stringlist.h"

#include <QHash>
#include <QList>
#include <QString>

#include <algorithm>

namespace jx_detail {
template <class T>
struct DataCountName;
template <>
struct DataCountName<QString> {
    static constexpr const char *value = "TjxDataCount<System.string>";
};
template <>
struct DataCountName<qint32> {
    static constexpr const char *value = "TjxDataCount<System.Integer>";
};
} // namespace jx_detail

template <class T>
class TjxDataCount : public TObject {
public:
    static const TClassInfo &StaticClass() {
        static const TClassInfo info(jx_detail::DataCountName<T>::value, &TObject::StaticClass(), nullptr);
        return info;
    }
    const TClassInfo &ClassType() const override { return StaticClass(); }

    // Key order of KeyToArraySorted; the base treats all keys as equal.
    virtual int CompareKeys(const T &left, const T &right) const {
        Q_UNUSED(left);
        Q_UNUSED(right);
        return 0;
    }
    // One line per key: the key, the separator and the count.
    virtual void KeyAndCountToStrings(TStrings &aStrings, const QString &aSeparator) const = 0;

    void Clear() { fData.clear(); }
    // The count wraps around in 32 bits.
    void IncCount(const T &aKey, qint32 aIncValue) { fData.insert(aKey, qint32(quint32(Count(aKey)) + quint32(aIncValue))); }
    void IncCount(const T &aKey) { IncCount(aKey, 1); }
    void DecCount(const T &aKey) { IncCount(aKey, -1); }
    qint32 Count(const T &aKey) const { return fData.value(aKey, 0); }
    void Remove(const T &aKey) { fData.remove(aKey); }
    bool Exists(const T &aKey) const { return Count(aKey) > 0; }
    int KeyCount() const { return int(fData.size()); }

    QList<T> KeyToArray() const { return fData.keys(); }
    QList<T> KeyToArraySorted() const {
        QList<T> keys = KeyToArray();
        std::sort(keys.begin(), keys.end(), [this](const T &a, const T &b) { return CompareKeys(a, b) < 0; });
        return keys;
    }
    void LoadFromArray(const QList<T> &aArray) {
        Clear();
        for (const T &key : aArray) IncCount(key);
    }
    QList<T> KeyToArrayWhereCountInRange(qint32 aCountFrom, qint32 aCountTo) const {
        QList<T> keys;
        for (auto it = fData.constBegin(); it != fData.constEnd(); ++it)
            if (aCountFrom <= it.value() && it.value() <= aCountTo) keys.append(it.key());
        return keys;
    }
    void KeyToList(QList<T> &aList) const {
        aList.clear();
        aList.append(KeyToArray());
    }

protected:
    template <class KeyText>
    void WriteKeysAndCounts(TStrings &aStrings, const QString &aSeparator, KeyText keyText) const {
        aStrings.BeginUpdate();
        try {
            aStrings.Clear();
            for (auto it = fData.constBegin(); it != fData.constEnd(); ++it)
                aStrings.Add(keyText(it.key()) + aSeparator + QString::number(it.value()));
        } catch (...) {
            aStrings.EndUpdate();
            throw;
        }
        aStrings.EndUpdate();
    }

    QHash<T, qint32> fData;
};

using TjxDataCountString = TjxDataCount<QString>;
using TjxDataCountInteger = TjxDataCount<qint32>;

class TjxStringCount : public TjxDataCountString {
    JX_CLASS(TjxStringCount, TjxDataCountString)
public:
    void KeyAndCountToStrings(TStrings &aStrings, const QString &aSeparator) const override;
};

class TjxIntegerCount : public TjxDataCountInteger {
    JX_CLASS(TjxIntegerCount, TjxDataCountInteger)
public:
    int CompareKeys(const qint32 &left, const qint32 &right) const override;
    void KeyAndCountToStrings(TStrings &aStrings, const QString &aSeparator) const override;
    // Smallest and largest key, counts of 0 or below included; raise when empty.
    qint32 LowNr() const;
    qint32 HighNr() const;
};
