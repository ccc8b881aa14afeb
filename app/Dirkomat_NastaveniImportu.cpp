#include "Dirkomat_NastaveniImportu.h"

#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Excellon.h"
#include "ZapisNastaveni.h"

#include <QLocale>
#include <QSettings>

#include <cmath>

TNastaveniImportuForm* NastaveniImportuForm = nullptr;

namespace {
const QString kKlicHrebene = QStringLiteral("Import/HrebenDrazkyMm");
// Ridges a slot can sensibly be drilled to: below a micrometre the hits would pile up, above half a
// millimetre the row is no longer a slot.
constexpr double kNejmensiHreben = 0.001, kNejvetsiHreben = 0.5;
bool HrebenPouzitelny(double mm) {
    return std::isfinite(mm) && mm >= kNejmensiHreben && mm <= kNejvetsiHreben;
}
} // namespace

void NactiNastaveniImportu() {
    QSettings nastaveni;
    bool ok = false;
    const double mm = nastaveni.value(kKlicHrebene).toDouble(&ok);
    // A missing or damaged value gives the default.
    HrebenDrazkyMm = ok && HrebenPouzitelny(mm) ? mm : VychoziHrebenDrazky;
}

QString UlozNastaveniImportu() {
    QSettings nastaveni;
    return ZmenNastaveni(nastaveni, [](QSettings& kopie) {
        kopie.setValue(kKlicHrebene, HrebenDrazkyMm);
        return QString();
    });
}

TNastaveniImportuForm::TNastaveniImportuForm() {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("NastaveniImportuForm"));
    SetCaption(QStringLiteral("Nastavení importu"));

    auto* popis = new TLabel(QStringLiteral("&Hřebínek mezi otvory drážky :"));
    popis->setToolTip(QStringLiteral("Drážky Excellonu se vrtají jako řada otvorů tak blízko sebe, že mezi "
                                     "dvěma sousedními zůstane hřebínek nejvýše této výšky."));
    Place(popis, 10, 13, 200, 17);
    Hreben = new TEdit;
    Hreben->setObjectName(QStringLiteral("Hreben"));
    Hreben->setAccessibleName(QStringLiteral("Hřebínek mezi otvory drážky v mm"));
    popis->setBuddy(Hreben);
    Place(Hreben, 214, 10, 80, 22);
    Place(new TLabel(QStringLiteral("mm")), 300, 13, 30, 17);

    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    Place(BitBtn1, 10, 46, 85, 27);
    BitBtn2 = new TBitBtn(QStringLiteral("&Zrušit"), this, mrCancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Place(BitBtn2, 102, 46, 85, 27);
    Vychozi = new TBitBtn(QStringLiteral("Vý&chozí hodnota"), this);
    Vychozi->setObjectName(QStringLiteral("Vychozi"));
    Vychozi->OnClick = [this] { Nastav(VychoziHrebenDrazky); };
    Place(Vychozi, 194, 46, 126, 27);

    SetClientSize(336, 83);
    setFixedSize(size());
    OnShow = [this] {
        CentreOn(DirkomatForm);
        Hreben->setFocus();
        Hreben->selectAll();
    };
}

void TNastaveniImportuForm::Nastav(double hrebenMm) {
    m_hreben = hrebenMm;
    QLocale mistni;
    mistni.setNumberOptions(QLocale::OmitGroupSeparator);
    Hreben->SetText(mistni.toString(hrebenMm, 'g', QLocale::FloatingPointShortest));
}

void TNastaveniImportuForm::BitBtn1Click() {
    // Either decimal separator is read.
    QString text = Hreben->Text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double mm = text.toDouble(&ok);
    if (!ok || !HrebenPouzitelny(mm)) {
        MessageDlg(QStringLiteral("Hřebínek mezi otvory drážky musí být číslo od 0,001 do 0,5 mm."), mtError,
                   mbOK);
        Hreben->setFocus();
        Hreben->selectAll();
        return;
    }
    m_hreben = mm;
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
}

void TDirkomatForm::NastaveniImportuClick() {
    NastaveniImportuForm->Nastav(HrebenDrazkyMm);
    if (NastaveniImportuForm->ShowModal() != mrOk) return;
    HrebenDrazkyMm = NastaveniImportuForm->HrebenMm();
    if (const QString chyba = UlozNastaveniImportu(); !chyba.isEmpty()) MessageDlg(chyba, mtError, mbOK);
}
