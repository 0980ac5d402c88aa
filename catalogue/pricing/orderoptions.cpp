#include "catalogue/pricing/orderoptions.h"

#include "foundation/convert.h"

namespace {
const char *const kRangeNames[] = {"URANG", "MINV", "MAXV", "STUV"};
} // namespace

// ---------------------------------------------------------------- old ranges

void Tvsk6DataOrderOptionsRangeSf6Deprecated::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fRanges.fill(TRange());
}

void Tvsk6DataOrderOptionsRangeSf6Deprecated::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    for (int i = 0; i < kOrderOptionsFeldTypCount; ++i) {
        const TRange &r = fRanges[size_t(i)];
        if (!r.UseRange) continue;
        const QString index = QString::number(TvskxOrderOptionsFeldTyp::IndexFromTyp(TvskxOrderOptionsFeldTypEnum(i)));
        aWriter.Bool(QString(QLatin1String(kRangeNames[0]) + index), true, false, TVskxBoolForm::Digit);
        aWriter.Float(QString(QLatin1String(kRangeNames[1]) + index), r.MinValue, false);
        aWriter.Float(QString(QLatin1String(kRangeNames[2]) + index), r.MaxValue, false);
        aWriter.Float(QString(QLatin1String(kRangeNames[3]) + index), r.StufeValue, false);
    }
}

void Tvsk6DataOrderOptionsRangeSf6Deprecated::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    for (int k = 0; k < 4; ++k) {
        const QLatin1String prefix(kRangeNames[k]);
        if (!aElement.startsWith(prefix, Qt::CaseInsensitive)) continue;
        const QStringView rest = QStringView(aElement).mid(prefix.size());
        for (int i = 0; i < kOrderOptionsFeldTypCount; ++i) {
            const auto typ = TvskxOrderOptionsFeldTypEnum(i);
            if (rest != QString::number(TvskxOrderOptionsFeldTyp::IndexFromTyp(typ))) continue;
            QString text;
            if (!aReader.ReadText(text)) return;
            TRange &r = fRanges[size_t(i)];
            switch (k) {
            case 0: r.UseRange = StrToBooleanExt(text); break;
            case 1: r.MinValue = VskxStrToFloat(text), r.UseRange = true; break;
            case 2: r.MaxValue = VskxStrToFloat(text), r.UseRange = true; break;
            case 3: r.StufeValue = VskxStrToFloat(text), r.UseRange = true; break;
            }
            return;
        }
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

// ---------------------------------------------------------------- SF6 channels

Tvsk6DataOrderOptionsSf6::Tvsk6DataOrderOptionsSf6(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fOrderOptionsRangeSf6Deprecated = NewPart<Tvsk6DataOrderOptionsRangeSf6Deprecated>(aCreate.CreateObjectId());
}

TvskxOrderOptionsFeldTypSet Tvsk6DataOrderOptionsSf6::OptionsMuss() const {
    return fOptionsTelFaxMuss + fOptionsTelFaxDFUEMuss + fOptionsDFUEMuss;
}

TvskxOrderOptionsFeldTypSet Tvsk6DataOrderOptionsSf6::OptionsVerwendet() const {
    return OptionsMuss() + fOptionsTelFaxDFUEKann;
}

TvskxOrderOptionsSf6PrioEnum Tvsk6DataOrderOptionsSf6::GetOrderOptionPrio(TvskxOrderOptionsFeldTypEnum aOrderOption) const {
    if (fOptionsTelFaxMuss.Contains(aOrderOption)) return oopTelFaxMuss;
    if (fOptionsTelFaxDFUEMuss.Contains(aOrderOption)) return oopTelFaxDFUEMuss;
    if (fOptionsDFUEMuss.Contains(aOrderOption)) return oopDFUEMuss;
    if (fOptionsTelFaxDFUEKann.Contains(aOrderOption)) return oopTelFaxDFUEKann;
    return oopNone;
}

void Tvsk6DataOrderOptionsSf6::SetOrderOptionPrio(TvskxOrderOptionsFeldTypEnum aOrderOption,
                                                  TvskxOrderOptionsSf6PrioEnum Value) {
    RemoveOrderOption(aOrderOption);
    switch (Value) {
    case oopTelFaxMuss: fOptionsTelFaxMuss.Include(aOrderOption); break;
    case oopTelFaxDFUEMuss: fOptionsTelFaxDFUEMuss.Include(aOrderOption); break;
    case oopDFUEMuss: fOptionsDFUEMuss.Include(aOrderOption); break;
    case oopTelFaxDFUEKann: fOptionsTelFaxDFUEKann.Include(aOrderOption); break;
    case oopNone: break;
    }
}

void Tvsk6DataOrderOptionsSf6::RemoveOrderOption(TvskxOrderOptionsFeldTypEnum aOrderOption) {
    fOptionsTelFaxMuss.Exclude(aOrderOption);
    fOptionsTelFaxDFUEMuss.Exclude(aOrderOption);
    fOptionsDFUEMuss.Exclude(aOrderOption);
    fOptionsTelFaxDFUEKann.Exclude(aOrderOption);
}

void Tvsk6DataOrderOptionsSf6::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fOptionsTelFaxMuss = fOptionsTelFaxDFUEMuss = fOptionsDFUEMuss = fOptionsTelFaxDFUEKann = {};
    fOrderOptionsRangeSf6Deprecated->ClearData(InitData);
}

namespace {
const struct {
    const char *Name;
    TvskxOrderOptionsSf6PrioEnum Prio;
} kChannels[] = {{"MUTE", oopTelFaxMuss}, {"KADU", oopTelFaxDFUEKann}, {"MUDU", oopDFUEMuss}, {"MUTEDU", oopTelFaxDFUEMuss}};
} // namespace

void Tvsk6DataOrderOptionsSf6::WriteXmlData(TVskxXmlWriter &aWriter) const {
    TCustomVskxObject::WriteXmlData(aWriter);
    for (const auto &channel : kChannels) {
        const TvskxOrderOptionsFeldTypSet &set = channel.Prio == oopTelFaxMuss       ? fOptionsTelFaxMuss
                                                 : channel.Prio == oopTelFaxDFUEKann ? fOptionsTelFaxDFUEKann
                                                 : channel.Prio == oopDFUEMuss       ? fOptionsDFUEMuss
                                                                                     : fOptionsTelFaxDFUEMuss;
        for (int i = 0; i < kOrderOptionsFeldTypCount; ++i)
            if (set.Contains(TvskxOrderOptionsFeldTypEnum(i)))
                aWriter.Int(channel.Name, TvskxOrderOptionsFeldTyp::IndexFromTyp(TvskxOrderOptionsFeldTypEnum(i)), false);
    }
}

void Tvsk6DataOrderOptionsSf6::XmlStartElement(TVskxXmlReader &aReader, const QString &aElement) {
    for (const auto &channel : kChannels) {
        if (!SameTextAscii(aElement, QLatin1String(channel.Name))) continue;
        QString text;
        if (!aReader.ReadText(text)) return;
        const int index = SafeStrToInt(text);
        if (index <= 0) return;
        const TvskxOrderOptionsFeldTypEnum typ = TvskxOrderOptionsFeldTyp::TypFromIndex(index);
        if (typ != ooftNichtgefuellt) SetOrderOptionPrio(typ, channel.Prio);
        return;
    }
    if (SameTextAscii(aElement, fOrderOptionsRangeSf6Deprecated->XmlTagname())) {
        aReader.HandOver(*fOrderOptionsRangeSf6Deprecated);
        return;
    }
    TCustomVskxObject::XmlStartElement(aReader, aElement);
}

QString Tvsk6DataOrderOptionsSf6::ProtokollText(Tvsk6ProtokollKind Action, const QString &aName) const {
    return TCustomVskxObject::ProtokollText(Action, QStringLiteral("OrderOptions"));
}

// ---------------------------------------------------------------- RK7 assignment

void TvskxDataOrderOptionRulePrio::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fPrio = 0;
    fRuleId = 0;
}

const TVskxFieldTable &TvskxDataOrderOptionRulePrio::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxInt<&TvskxDataOrderOptionRulePrio::fPrio>("PR"),
                                           VskxInt<&TvskxDataOrderOptionRulePrio::fRuleId>("RID"),
                                       });
    return table;
}

void TvskxDataOrderOptionGroupId::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fGroupId = 0;
}

const TVskxFieldTable &TvskxDataOrderOptionGroupId::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {VskxInt<&TvskxDataOrderOptionGroupId::fGroupId>("GRID")});
    return table;
}

TvskxDataOrderOptionAssignment::TvskxDataOrderOptionAssignment(const TVskxCreate &aCreate) : TCustomVskxObject(aCreate) {
    fRuleIds = NewList<TvskxDataOrderOptionRulePrioList>();
    fGroupIds = NewList<TvskxDataOrderOptionGroupIdList>();
}

void TvskxDataOrderOptionAssignment::ClearData(bool InitData) {
    TCustomVskxObject::ClearData(InitData);
    fRuleIds->ClearData(InitData);
    fGroupIds->ClearData(InitData);
}

const TVskxFieldTable &TvskxDataOrderOptionAssignment::XmlFields() const {
    static const TVskxFieldTable table(TCustomVskxObject::XmlFields(),
                                       {
                                           VskxChild<&TvskxDataOrderOptionAssignment::fGroupIds>("GIDL"),
                                           VskxChild<&TvskxDataOrderOptionAssignment::fRuleIds>("RPL"),
                                       });
    return table;
}
