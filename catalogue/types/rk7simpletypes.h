#pragma once
// The smallest building blocks of the RK7 B2B catalogue schema: the exception
// recorder through which every value error of the RK7 types is reported, the
// validated value records with their null marker, and the field types that
// exist only as whole-value pattern tests.

#include <QString>

#include <vector>

// Reports RK7 value errors: raised at once (the default), or collected while
// recording is on so that the reporting operation continues.
struct TB2BExceptionRecorder {
    struct TB2BExceptiondataRec {
        QString Functionname;
        QString Fehlermeldung;
    };

    static void HandleError(const QString &aFunctionName, const QString &aMessage);

    static bool Recording() { return fRecording; }
    static void SetRecording(bool aValue) { fRecording = aValue; }
    static const std::vector<TB2BExceptiondataRec> &ErrorList() { return fErrorList; }
    static void ClearErrorList() { fErrorList.clear(); }
    // Back to the start state: raising, no collected errors.
    static void Reset();

private:
    static inline bool fRecording = false;
    static inline std::vector<TB2BExceptiondataRec> fErrorList;
};

// A validated value with its null marker: "X" while the value is marked
// present, empty while it is null. Assigning a value does not touch the marker.
template <typename T, typename Derived>
struct TB2BCatalogValue {
    QString fnotNull;
    T fValue{};

    const T &Value() const { return fValue; }
    bool IsNull() const { return fnotNull.isEmpty(); }
    // Validates aValue as it is passed and only then assigns it.
    bool TrySetValue(const T &aValue) {
        if (!Derived::IsPatternMatch(aValue)) return false;
        static_cast<Derived *>(this)->SetValue(aValue);
        return true;
    }

    // Compares the value only, exactly; the marker takes no part.
    friend bool operator==(const Derived &a, const T &b) { return a.fValue == b; }

protected:
    // True empties the marker and resets the value; false marks it present.
    void SetIsNull(bool aValue) {
        if (aValue) {
            fnotNull.clear();
            fValue = T{};
        } else {
            fnotNull = QStringLiteral("X");
        }
    }
};

// A code of upper-case letters and digits, 1 to 20 characters.
struct TB2BCatalogCode : TB2BCatalogValue<QString, TB2BCatalogCode> {
    TB2BCatalogCode() = default;
    TB2BCatalogCode(const QString &aValue) { SetValue(aValue); } // NOLINT: implicit on purpose

    static bool IsPatternMatch(const QString &aValue);
    static int MaxLength() { return 20; }
    // Upper-cases the ASCII letters, then validates and stores.
    void SetValue(const QString &aValue);
};

// A power in dioptres; every value is valid.
struct TB2BCatalogDptValue : TB2BCatalogValue<double, TB2BCatalogDptValue> {
    TB2BCatalogDptValue() = default;
    TB2BCatalogDptValue(double aValue) { SetValue(aValue); } // NOLINT: implicit on purpose

    static bool IsPatternMatch(double) { return true; }
    void SetValue(double aValue) { fValue = aValue; }
    using TB2BCatalogValue::SetIsNull;
};

// A designation of 1 to 50 characters.
struct TB2BCatalogNameDefault : TB2BCatalogValue<QString, TB2BCatalogNameDefault> {
    TB2BCatalogNameDefault() = default;
    TB2BCatalogNameDefault(const QString &aValue) { SetValue(aValue); } // NOLINT: implicit on purpose

    static bool IsPatternMatch(const QString &aValue);
    static int MaxLength() { return 50; }
    void SetValue(const QString &aValue);
    using TB2BCatalogValue::SetIsNull;
};

// A percentage from 0 to 100.
struct TB2BCatalogPercentShort : TB2BCatalogValue<qint32, TB2BCatalogPercentShort> {
    TB2BCatalogPercentShort() = default;
    TB2BCatalogPercentShort(qint32 aValue) { SetValue(aValue); } // NOLINT: implicit on purpose

    static bool IsPatternMatch(qint32 aValue) { return aValue >= 0 && aValue <= 100; }
    void SetValue(qint32 aValue);
    using TB2BCatalogValue::SetIsNull;
};

// Field types that are only tested against their pattern.
struct TB2BCatalogCurrencyCode {
    static bool IsPatternMatch(const QString &aValue);
};
struct TB2BCatalogNameShort {
    static bool IsPatternMatch(const QString &aValue);
    static int MaxLength() { return 15; }
};
struct TB2BCatalogManufacturerCode {
    static bool IsPatternMatch(const QString &aValue);
};
struct TB2BCatalogManufacturerSubCode {
    static bool IsPatternMatch(const QString &aValue);
};
struct TB2BCatalogNameLong {
    static bool IsPatternMatch(const QString &aValue);
};
