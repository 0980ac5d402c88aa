#include "designer/fieldkinds.h"

#include "foundation/exceptions.h"
#include "foundation/languagetables.h"

QString vsk6DesiPreisLangStr(Tvsk6DesiPreis aDesiPreis) {
    const auto text = [](TjxLanguageItems_Vsk6Viewer aItem) {
        return jxLanguageObjectVsk6Viewer().LanguageItemValueFromType(aItem);
    };
    switch (aDesiPreis) {
    case dpEK: return text(vsk6Vl_HF_ListenEK);
    case dpEkBonus: return text(vsk6Vl_HF_BonusEK);
    case dpVk: return text(vsk6Vl_HF_empfVK);
    case dpVkInklVers: return QStringLiteral("UVP inkl. Vers");
    case dpVk90: return text(vsk6Vl_HF_EmpfVK90);
    case dpVk105: return text(vsk6Vl_HF_EmpfVK105);
    case dpVk115: return text(vsk6Vl_HF_EmpfVK115);
    case dpKalkVK: return text(vsk6Vl_HF_KalkVK);
    case dpKalkVK90: return text(vsk6Vl_HF_KalkVK90);
    case dpKalkVK105: return text(vsk6Vl_HF_KalkVK105);
    case dpKalkVK115: return text(vsk6Vl_HF_KalkVK115);
    }
    RaiseCaseNotHandled(QStringLiteral("vsk6DesiPreisLangStr"), QStringLiteral("aDesiPreis"));
}
