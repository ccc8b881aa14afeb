#include "Dirkomat_ZasobnikVrtaku.h"

#include "Editace.h"
#include "ZapisNastaveni.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

TZasobnikVrtakuForm* ZasobnikVrtakuForm = nullptr;

std::function<std::unique_ptr<QSettings>()> NastaveniZasobniku = [] {
    return std::make_unique<QSettings>(QStringLiteral("Dirkomat"), QStringLiteral("Dirkomat"));
};

namespace {
const QString kNadpisy[5] = {QStringLiteral("Průměr [mm]"), QStringLiteral("Pozice"),
                             QStringLiteral("Poznámka"), QStringLiteral("Zásahy"), QStringLiteral("Limit")};
const QString kNadpisyLimitu[3] = {QStringLiteral("Materiál"), QStringLiteral("Do [mm]"),
                                   QStringLiteral("Limit")};
// Rows of the limits' table left empty below the table's own, for new ones.
constexpr int kVolnychRadkuLimitu = 3;

QString Cislo(double v) {
    return QString::fromStdString(PrumerBituText(v));
}

// A number typed into one of the rule's boxes: a point or a comma, nothing else around it.
bool CtiCislo(const QString& text, double& v) {
    const QString t = TeckaMistoCarky(text.trimmed());
    bool ok = false;
    v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}
} // namespace

TZasobnikVrtakuForm::TZasobnikVrtakuForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("ZasobnikVrtakuForm"));
    SetCaption(QStringLiteral("Zásobník vrtáků"));
    setAccessibleName(Caption());
    SetClientSize(700, 356);

    Vrtaky = new TStringGrid;
    Vrtaky->setObjectName(QStringLiteral("Vrtaky"));
    Vrtaky->setAccessibleName(QStringLiteral("Vrtáky v zásobníku"));
    Vrtaky->SetColCount(5);
    Vrtaky->SetRowCount(2);
    Vrtaky->SetFixedRows(1);
    Vrtaky->SetFixedCols(0);
    Vrtaky->SetDefaultRowHeight(18);
    const int sirky[5] = {75, 50, 150, 65, 60};
    for (int c = 0; c < 5; ++c)
        Vrtaky->SetColWidth(c, sirky[c]);
    Vrtaky->SetEditing(true, false);
    for (int c = 0; c < 5; ++c)
        Vrtaky->SetCell(c, 0, kNadpisy[c]);
    Place(Vrtaky, 4, 4, 424, 240, akAll);

    auto tlacitko = [this](const QString& caption, const char* name, int top) {
        auto* b = new TBitBtn(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        Place(b, 436, top, 96, 25, akTop | akRight);
        return b;
    };
    Pridat = tlacitko(QStringLiteral("&Přidat"), "Pridat", 4);
    Odebrat = tlacitko(QStringLiteral("O&debrat"), "Odebrat", 34);
    Seradit = tlacitko(QStringLiteral("&Seřadit"), "Seradit", 64);
    Nacist = tlacitko(QStringLiteral("&Načíst…"), "Nacist", 114);
    Ulozit = tlacitko(QStringLiteral("&Uložit…"), "Ulozit", 144);

    NovyVrtak = tlacitko(QStringLiteral("No&vý vrták"), "NovyVrtak", 194);
    NovyVrtak->setToolTip(
        QStringLiteral("Vrták na vybraném řádku byl vyměněn za nový: jeho zásahy začínají od 0."));

    // The board material and the table of default limits, right of the buttons.
    auto* popisMaterialu = new TLabel(QStringLiteral("&Materiál desky:"), Client());
    Place(popisMaterialu, 540, 4, 156, 17, akTop | akRight);
    Material = new QComboBox;
    Material->setObjectName(QStringLiteral("Material"));
    Material->setAccessibleName(QStringLiteral("Materiál desky"));
    Material->setEditable(true);
    popisMaterialu->setBuddy(Material);
    Place(Material, 540, 22, 156, 22, akTop | akRight);
    auto* popisLimitu = new TLabel(QStringLiteral("Limity zásahů (do prázdné: větší):"), Client());
    popisLimitu->setWordWrap(true);
    Place(popisLimitu, 540, 50, 156, 32, akTop | akRight);
    TabulkaLimitu = new TStringGrid;
    TabulkaLimitu->setObjectName(QStringLiteral("TabulkaLimitu"));
    TabulkaLimitu->setAccessibleName(QStringLiteral("Limity zásahů podle materiálu a průměru"));
    TabulkaLimitu->SetColCount(3);
    TabulkaLimitu->SetRowCount(2);
    TabulkaLimitu->SetFixedRows(1);
    TabulkaLimitu->SetFixedCols(0);
    TabulkaLimitu->SetDefaultRowHeight(18);
    const int sirkyLimitu[3] = {52, 42, 42};
    for (int c = 0; c < 3; ++c) {
        TabulkaLimitu->SetColWidth(c, sirkyLimitu[c]);
        TabulkaLimitu->SetCell(c, 0, kNadpisyLimitu[c]);
    }
    TabulkaLimitu->SetEditing(true, false);
    Place(TabulkaLimitu, 540, 84, 156, 160, akTop | akRight | akBottom);

    auto pole = [this](const QString& popis, const char* name, int top) {
        auto* l = new TLabel(popis, Client());
        Place(l, 8, top + 3, 200, 17, akLeft | akBottom);
        auto* e = new TEdit(QString(), Client());
        e->setObjectName(QString::fromLatin1(name));
        e->setAccessibleName(popis);
        Place(e, 212, top, 70, 22, akLeft | akBottom);
        return e;
    };
    Pridavek = pole(QStringLiteral("Přídavek na pokovení [mm]:"), "Pridavek", 252);
    ToleranceMinus = pole(QStringLiteral("Tolerance vrtáku dolů [mm]:"), "ToleranceMinus", 276);
    TolerancePlus = pole(QStringLiteral("Tolerance vrtáku nahoru [mm]:"), "TolerancePlus", 300);

    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Place(BitBtn1, 536, 326, 75, 25, akRight | akBottom);
    BitBtn2 = new TBitBtn(QStringLiteral("&Zruš"), this, mrCancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Place(BitBtn2, 617, 326, 75, 25, akRight | akBottom);

    OpenDialog.Filter = QStringLiteral("Zásobník vrtáků (*.txt)|*.txt|Všechny soubory (*.*)|*.*");
    SaveDialog.Filter = OpenDialog.Filter;
    SaveDialog.DefaultExt = QStringLiteral("txt");

    Pridat->OnClick = [this] { PridatClick(); };
    Odebrat->OnClick = [this] { OdebratClick(); };
    Seradit->OnClick = [this] { SeraditClick(); };
    Nacist->OnClick = [this] { NacistClick(); };
    Ulozit->OnClick = [this] { UlozitClick(); };
    NovyVrtak->OnClick = [this] { NovyVrtakClick(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };

    CentreOn(nullptr);
    NactiNastaveni();
}

void TZasobnikVrtakuForm::Zobraz(const TZasobnik& zasobnik, const TPravidloPrirazeni& pravidlo,
                                 const TLimityVrtaku& limity, const TZapsanePrace& prace) {
    Zobraz(zasobnik, pravidlo);
    ZobrazLimity(limity);
    m_praceTabulky = prace;
}

void TZasobnikVrtakuForm::ZobrazLimity(const TLimityVrtaku& limity) {
    TabulkaLimitu->SetRowCount(int(limity.Tabulka.size()) + 1 + kVolnychRadkuLimitu);
    for (int r = 1; r < TabulkaLimitu->RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            TabulkaLimitu->SetCell(c, r, QString());
    for (std::size_t k = 0; k < limity.Tabulka.size(); ++k) {
        const TRadekLimitu& radek = limity.Tabulka[k];
        const int r = int(k) + 1;
        TabulkaLimitu->SetCell(0, r, radek.Material);
        TabulkaLimitu->SetCell(1, r, std::isinf(radek.DoMm) ? QString() : Cislo(radek.DoMm));
        TabulkaLimitu->SetCell(2, r, QString::number(radek.Limit));
    }
    Material->clear();
    Material->addItems(MaterialyTabulky(limity.Tabulka));
    Material->setCurrentText(limity.Material);
}

void TZasobnikVrtakuForm::Zobraz(const TZasobnik& zasobnik, const TPravidloPrirazeni& pravidlo) {
    Vrtaky->SetRowCount(std::max<int>(2, int(zasobnik.size()) + 1));
    for (int c = 0; c < 5; ++c)
        Vrtaky->SetCell(c, 1, QString());
    for (std::size_t k = 0; k < zasobnik.size(); ++k) {
        const int r = int(k) + 1;
        Vrtaky->SetCell(0, r, Cislo(zasobnik[k].PrumerMm));
        Vrtaky->SetCell(1, r, zasobnik[k].Pozice >= 0 ? QString::number(zasobnik[k].Pozice) : QString());
        Vrtaky->SetCell(2, r, zasobnik[k].Poznamka);
        Vrtaky->SetCell(3, r, QString::number(zasobnik[k].Zasahu));
        Vrtaky->SetCell(4, r, zasobnik[k].Limit > 0 ? QString::number(zasobnik[k].Limit) : QString());
    }
    Pridavek->SetText(Cislo(pravidlo.PridavekMm));
    ToleranceMinus->SetText(Cislo(pravidlo.ToleranceMinusMm));
    TolerancePlus->SetText(Cislo(pravidlo.TolerancePlusMm));
}

QString TZasobnikVrtakuForm::Precti(TZasobnik& zasobnik, TPravidloPrirazeni& pravidlo) const {
    TLimityVrtaku limity;
    return Precti(zasobnik, pravidlo, limity);
}

QString TZasobnikVrtakuForm::Precti(TZasobnik& zasobnik, TPravidloPrirazeni& pravidlo,
                                    TLimityVrtaku& limity) const {
    TZasobnik z;
    std::vector<int> radky;
    for (int r = 1; r < Vrtaky->RowCount(); ++r) {
        const QString prumer = Vrtaky->Cell(0, r), pozice = Vrtaky->Cell(1, r), poznamka = Vrtaky->Cell(2, r);
        const QString zasahu = Vrtaky->Cell(3, r), limit = Vrtaky->Cell(4, r);
        // A row left empty is no bit.
        if (prumer.trimmed().isEmpty() && pozice.trimmed().isEmpty() && poznamka.trimmed().isEmpty() &&
            zasahu.trimmed().isEmpty() && limit.trimmed().isEmpty())
            continue;
        TBitZasobniku bit;
        const QString chyba = RozeberBit(prumer.toStdString(), pozice.toStdString(), poznamka, bit,
                                         zasahu.toStdString(), limit.toStdString());
        if (!chyba.isEmpty()) return QStringLiteral("Řádek %1: %2").arg(r).arg(chyba);
        z.push_back(std::move(bit));
        radky.push_back(r);
    }
    for (std::size_t i = 0; i < z.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (z[i].Pozice >= 0 && z[i].Pozice == z[k].Pozice)
                return QStringLiteral("Řádek %1: pozice %2 už patří vrtáku %3 mm z řádku %4.")
                    .arg(radky[i])
                    .arg(z[i].Pozice)
                    .arg(Cislo(z[k].PrumerMm))
                    .arg(radky[k]);
    TPravidloPrirazeni p;
    const struct {
        const TEdit* pole;
        double* hodnota;
        const char16_t* nazev;
    } pole[] = {{Pridavek, &p.PridavekMm, u"Přídavek na pokovení"},
                {ToleranceMinus, &p.ToleranceMinusMm, u"Tolerance vrtáku dolů"},
                {TolerancePlus, &p.TolerancePlusMm, u"Tolerance vrtáku nahoru"}};
    for (const auto& f : pole)
        if (!CtiCislo(f.pole->Text(), *f.hodnota))
            return QStringLiteral("%1 „%2“ není číslo v milimetrech.")
                .arg(QString::fromUtf16(f.nazev), f.pole->Text());
    const QString chyba = KontrolaPravidla(p);
    if (!chyba.isEmpty()) return chyba;

    // The table of limits: its rows left empty are none; the material one of its materials.
    TLimityVrtaku l;
    l.Tabulka.clear();
    std::vector<int> radkyLimitu;
    for (int r = 1; r < TabulkaLimitu->RowCount(); ++r) {
        const QString material = TabulkaLimitu->Cell(0, r), doMm = TabulkaLimitu->Cell(1, r),
                      limit = TabulkaLimitu->Cell(2, r);
        if (material.trimmed().isEmpty() && doMm.trimmed().isEmpty() && limit.trimmed().isEmpty()) continue;
        TRadekLimitu radek;
        const QString chybaLimitu = RozeberRadekLimitu(material, doMm, limit, radek);
        if (!chybaLimitu.isEmpty())
            return QStringLiteral("Řádek %1 tabulky limitů: %2").arg(r).arg(chybaLimitu);
        l.Tabulka.push_back(radek);
        radkyLimitu.push_back(r);
    }
    const QString chybaTabulky = KontrolaTabulkyLimitu(l.Tabulka, &radkyLimitu);
    if (!chybaTabulky.isEmpty()) return chybaTabulky;
    l.Material = NajdiMaterial(l.Tabulka, Material->currentText());
    if (l.Material.isEmpty())
        return QStringLiteral("Materiál desky „%1“ není v tabulce limitů.")
            .arg(Material->currentText().trimmed());

    zasobnik = std::move(z);
    pravidlo = p;
    limity = std::move(l);
    return {};
}

void TZasobnikVrtakuForm::Uprav() {
    Zobraz(Zasobnik, Pravidlo, Limity, Prace);
    if (ShowModal() != mrOk) return;
    TZasobnik z;
    TPravidloPrirazeni p;
    TLimityVrtaku l;
    const QString chyba = Precti(z, p, l);
    if (!chyba.isEmpty()) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    Zasobnik = std::move(z);
    Pravidlo = p;
    Limity = std::move(l);
    Prace = m_praceTabulky;
    if (const QString chybaZapisu = UlozNastaveni(); !chybaZapisu.isEmpty())
        MessageDlg(chybaZapisu, mtError, mbOK);
}

void TZasobnikVrtakuForm::BitBtn1Click() {
    // The table is taken only when every row reads; otherwise the dialog stays open on it.
    TZasobnik z;
    TPravidloPrirazeni p;
    TLimityVrtaku l;
    const QString chyba = Precti(z, p, l);
    if (!chyba.isEmpty()) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    if (Modal())
        SetModalResult(mrOk);
    else
        Close();
}

void TZasobnikVrtakuForm::PridatClick() {
    const int r = Vrtaky->RowCount();
    // The one empty row a cleared table keeps is filled first.
    if (r == 2 && Vrtaky->Cell(0, 1).isEmpty() && Vrtaky->Cell(1, 1).isEmpty() &&
        Vrtaky->Cell(2, 1).isEmpty() && Vrtaky->Cell(3, 1).isEmpty() && Vrtaky->Cell(4, 1).isEmpty()) {
        Vrtaky->SetRow(1);
        return;
    }
    Vrtaky->SetRowCount(r + 1);
    Vrtaky->SetRow(r);
}

void TZasobnikVrtakuForm::OdebratClick() {
    const int r = Vrtaky->Row();
    const int n = Vrtaky->RowCount();
    if (r < 1 || r >= n) return;
    for (int k = r; k + 1 < n; ++k)
        for (int c = 0; c < 5; ++c)
            Vrtaky->SetCell(c, k, Vrtaky->Cell(c, k + 1));
    if (n > 2) {
        Vrtaky->SetRowCount(n - 1);
    } else {
        for (int c = 0; c < 5; ++c)
            Vrtaky->SetCell(c, 1, QString());
    }
}

void TZasobnikVrtakuForm::NovyVrtakClick() {
    const int r = Vrtaky->Row();
    if (r < 1 || r >= Vrtaky->RowCount() || Vrtaky->Cell(0, r).trimmed().isEmpty()) return;
    Vrtaky->SetCell(3, r, QStringLiteral("0"));
}

void TZasobnikVrtakuForm::SeraditClick() {
    TZasobnik z;
    TPravidloPrirazeni p;
    const QString chyba = Precti(z, p);
    if (!chyba.isEmpty()) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    std::stable_sort(z.begin(), z.end(),
                     [](const TBitZasobniku& a, const TBitZasobniku& b) { return a.PrumerMm < b.PrumerMm; });
    // Only the table: the rule's boxes keep what the user typed.
    const QString boxy[3] = {Pridavek->Text(), ToleranceMinus->Text(), TolerancePlus->Text()};
    Zobraz(z, p);
    Pridavek->SetText(boxy[0]);
    ToleranceMinus->SetText(boxy[1]);
    TolerancePlus->SetText(boxy[2]);
}

void TZasobnikVrtakuForm::NacistClick() {
    if (!OpenDialog.Execute(this)) return;
    TZasobnik z;
    TZapsanePrace prace;
    const QString chyba = NactiZasobnik(OpenDialog.FileName, z, &prace);
    if (!chyba.isEmpty()) {
        // The table stays as it was.
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    const QString boxy[3] = {Pridavek->Text(), ToleranceMinus->Text(), TolerancePlus->Text()};
    Zobraz(z, {});
    m_praceTabulky = std::move(prace);
    Pridavek->SetText(boxy[0]);
    ToleranceMinus->SetText(boxy[1]);
    TolerancePlus->SetText(boxy[2]);
}

void TZasobnikVrtakuForm::UlozitClick() {
    TZasobnik z;
    TPravidloPrirazeni p;
    const QString chyba = Precti(z, p);
    if (!chyba.isEmpty()) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    SaveDialog.FileName = OpenDialog.FileName;
    if (!SaveDialog.Execute(this)) return;
    const QString path = QFileInfo(SaveDialog.FileName).absoluteFilePath();
    if (QFileInfo::exists(path) &&
        MessageDlg(QStringLiteral("Soubor %1 již existuje. Přepsat ?").arg(QDir::toNativeSeparators(path)),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    const QString chybaZapisu = UlozZasobnik(path, z, m_praceTabulky);
    if (!chybaZapisu.isEmpty()) {
        MessageDlg(chybaZapisu, mtError, mbOK);
        return;
    }
    OpenDialog.FileName = path;
}

void TZasobnikVrtakuForm::NactiNastaveni() {
    const std::unique_ptr<QSettings> s = NastaveniZasobniku();
    if (!s) return;
    m_textVNastaveni = s->value(QStringLiteral("Zasobnik/Vrtaky")).toString();
    const QByteArray text = m_textVNastaveni.toUtf8();
    TZasobnik z;
    TZapsanePrace prace;
    // Settings damaged outside the program: the rack starts empty rather than half read.
    if (RozeberZasobnik(std::string_view(text.constData(), std::size_t(text.size())), z, &prace).isEmpty()) {
        Zasobnik = z;
        Prace = std::move(prace);
    }
    // The limits: the table and the material, each only when it reads.
    if (s->contains(QStringLiteral("Zasobnik/Limity"))) {
        const QByteArray limity = s->value(QStringLiteral("Zasobnik/Limity")).toString().toUtf8();
        TTabulkaLimitu t;
        if (RozeberTabulkuLimitu(std::string_view(limity.constData(), std::size_t(limity.size())), t)
                .isEmpty())
            Limity.Tabulka = std::move(t);
    }
    const QString material =
        NajdiMaterial(Limity.Tabulka, s->value(QStringLiteral("Zasobnik/Material")).toString());
    if (!material.isEmpty())
        Limity.Material = material;
    else if (NajdiMaterial(Limity.Tabulka, Limity.Material).isEmpty())
        Limity.Material = MaterialyTabulky(Limity.Tabulka).value(0);
    TPravidloPrirazeni p;
    const struct {
        const char* klic;
        double* hodnota;
    } klice[] = {{"Zasobnik/Pridavek", &p.PridavekMm},
                 {"Zasobnik/ToleranceMinus", &p.ToleranceMinusMm},
                 {"Zasobnik/TolerancePlus", &p.TolerancePlusMm}};
    for (const auto& k : klice) {
        double v = 0;
        const QVariant hodnota = s->value(QString::fromLatin1(k.klic));
        if (hodnota.isValid() && CtiCislo(hodnota.toString(), v)) *k.hodnota = v;
    }
    if (KontrolaPravidla(p).isEmpty()) Pravidlo = p;
}

void TZasobnikVrtakuForm::ZapisDoNastaveni(QSettings& s, const QString& textZasobniku) const {
    s.setValue(QStringLiteral("Zasobnik/Vrtaky"), textZasobniku);
    s.setValue(QStringLiteral("Zasobnik/Limity"), QString::fromStdString(TextTabulkyLimitu(Limity.Tabulka)));
    s.setValue(QStringLiteral("Zasobnik/Material"), Limity.Material);
    s.setValue(QStringLiteral("Zasobnik/Pridavek"), Cislo(Pravidlo.PridavekMm));
    s.setValue(QStringLiteral("Zasobnik/ToleranceMinus"), Cislo(Pravidlo.ToleranceMinusMm));
    s.setValue(QStringLiteral("Zasobnik/TolerancePlus"), Cislo(Pravidlo.TolerancePlusMm));
}

QString TZasobnikVrtakuForm::UlozNastaveni() {
    const std::unique_ptr<QSettings> s = NastaveniZasobniku();
    if (!s) return {};
    const QString text = QString::fromStdString(TextZasobniku(Zasobnik, Prace));
    const QString chyba = ZmenNastaveni(*s, [this, &text](QSettings& kopie) {
        ZapisDoNastaveni(kopie, text);
        return QString();
    });
    if (chyba.isEmpty()) m_textVNastaveni = text;
    return chyba;
}

QString TZasobnikVrtakuForm::ZapisPraciDoNastaveni(
    const std::function<QString(const TZasobnik& zasobnik, const TZapsanePrace& prace, TZasobnik& novy,
                                TZapsanePrace& nove)>& zmena) {
    const std::unique_ptr<QSettings> s = NastaveniZasobniku();
    TZasobnik novy;
    TZapsanePrace nove;
    if (!s) return zmena(Zasobnik, Prace, novy, nove);
    QString zapsano;
    const QString chyba = ZmenNastaveni(*s, [&](QSettings& kopie) {
        // The rack as the settings hold it now, under their lock, where another window has logged a
        // job or changed the rack since this one read or wrote them; otherwise this window's own.
        TZasobnik zasobnik = Zasobnik;
        TZapsanePrace prace = Prace;
        const QString ted = kopie.value(QStringLiteral("Zasobnik/Vrtaky")).toString();
        if (kopie.contains(QStringLiteral("Zasobnik/Vrtaky")) && ted != m_textVNastaveni) {
            const QByteArray text = ted.toUtf8();
            if (const QString c = RozeberZasobnik(
                    std::string_view(text.constData(), std::size_t(text.size())), zasobnik, &prace);
                !c.isEmpty())
                return QStringLiteral("Zásobník vrtáků v nastavení nelze načíst.\n") + c;
        }
        if (const QString c = zmena(zasobnik, prace, novy, nove); !c.isEmpty()) return c;
        zapsano = QString::fromStdString(TextZasobniku(novy, nove));
        ZapisDoNastaveni(kopie, zapsano);
        return QString();
    });
    if (chyba.isEmpty()) {
        Zasobnik = std::move(novy);
        Prace = std::move(nove);
        m_textVNastaveni = zapsano;
    }
    return chyba;
}
