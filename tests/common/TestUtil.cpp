#include "TestUtil.h"

#include "Dirkomat_NastaveniImportu.h"
#include "Excellon.h"

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_KontrolaPrekryvu.h"
#include "Dirkomat_ParametryGkodu.h"
#include "Dirkomat_ParametryVrtacky.h"
#include "Dirkomat_Prubeh.h"
#include "Dirkomat_VysledekPrekryvu.h"
#include "Dirkomat_about.h"
#include "Historie.h"
#include "Kresleni.h"
#include "ListBox.h"

#include <QFile>
#include <QSettings>

#include <climits>

namespace {
void VratRozsah(TScrollBar* bar) {
    bar->SetMax(std::max(bar->Max(), 0));
    bar->SetMin(0);
    bar->SetMax(0);
    bar->SetPosition(0);
}
} // namespace

void ObnovStartovniStav() {
    TDirkomatForm* f = DirkomatForm;
    DialogSeam::SetScripted(true);
    DialogSeam::Reset();
    Screen->SetCursor(crDefault);
    f->BlikaniBodu->SetEnabled(false);
    PocatecniStavModelu();
    f->Tazeni = false;
    f->Ramecek = f->RamecekKotva = f->RamecekSvet = TRect{};

    Prubeh->hide();
    AboutForm->hide();
    KontrolaPrekryvuForm->Mezera->SetText(QStringLiteral("0,3"));
    VysledekPrekryvuForm->hide();
    VysledekPrekryvuForm->Vynuluj();
    LimitPrekryvu = 1000000;
    DefinicePrumeruVrtakuForm->hide();
    DefinicePrumeruVrtakuForm->Timer1->SetEnabled(false);
    TStringGrid* prumery = DefinicePrumeruVrtakuForm->Prumery;
    prumery->SetRowCount(2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < prumery->ColCount(); ++c)
            prumery->SetCell(c, r, QString());

    if (!f->isVisible()) f->Show();
    if (f->Client()->size() != QSize(630, 430)) f->SetClientSize(630, 430);
    f->SetCaption(QStringLiteral("Zobrazení dat pro vrtačku KR7400"));
    for (int i = 0; i < 5; ++i)
        f->StatusBar->SetPanelText(i, QString());
    // Read-outs in millimetres, no measured line.
    f->JednotkyClick(false);
    f->MereniTazeni = false;
    f->UkazMereni(false);
    // The default profile, none kept in the (test program's own) settings.
    ProfilVrtacky = TProfilStroje{};
    QSettings().remove(QStringLiteral("ProfilVrtacky"));
    ParametryVrtackyForm->hide();
    // The default G-code profile and the machine-profile estimate, nothing kept in the settings.
    ProfilGkodu = TProfilGkodu{};
    OdhadCasuGkodu = false;
    QSettings().remove(QStringLiteral("ProfilGkodu"));
    ParametryGkoduForm->hide();
    // Slots laid out with the default ridge, none kept in the settings.
    HrebenDrazkyMm = VychoziHrebenDrazky;
    QSettings().remove(QStringLiteral("Import"));
    NastaveniImportuForm->hide();
    f->SeznamVrtaku->Clear();
    f->Souradnice->SetRowCount(2);
    for (int c = 0; c < 3; ++c)
        f->Souradnice->SetCell(c, 1, QString());
    f->OpenDialog.FileName.clear();
    f->OpenDialog1.FileName.clear();

    // Scale and scroll bars back to their start values, with their handlers attached.
    f->Meritko->OnChange = nullptr;
    f->ScrollBarX->OnChange = nullptr;
    f->ScrollBarY->OnChange = nullptr;
    f->Meritko->SetPosition(100);
    VratRozsah(f->ScrollBarX);
    VratRozsah(f->ScrollBarY);
    f->LupaLabel->SetCaption(QStringLiteral("1:100"));
    f->Meritko->OnChange = [f] { f->MeritkoChange(); };
    f->ScrollBarX->OnChange = [f] { f->ScrollBarYChange(); };
    f->ScrollBarY->OnChange = [f] { f->ScrollBarYChange(); };

    f->Zobrazovatpouzestedyotvor1->SetChecked(true);
    ZobrazitDrahu = false;
    f->Zobrazitdrhupojezdu1->SetChecked(false);
    f->DrahaPojezdu->SetDown(false);
    f->NovyVyberMenu->SetChecked(true);
    f->NovyVyber->SetDown(true);
    f->Zvetsit->SetDown(false);
    f->ZvetsitMenu->SetChecked(false);
    f->NulovyBod->SetDown(false);
    f->NulovyBodMenu->SetChecked(false);
    f->ZmeritMenu->SetChecked(false);
    f->Zmerit->SetDown(false);
    f->PaintBoxPaint();
    Historie.Vyprazdni();
    DialogSeam::Reset();
}

void DirkomatTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    ObnovStartovniStav();
}

QString DirkomatTest::Soubor(const QString& name, const std::string& bytes) {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes.data(), qint64(bytes.size()));
    return path;
}

void DirkomatTest::Otevri(const QString& path) {
    DialogSeam::PushFile(path);
    Application->Dispatch([] { DirkomatForm->Otevi1Click(); });
}

void DirkomatTest::OtevriText(const std::string& text, const QString& name) {
    Otevri(Soubor(name, text));
}

std::vector<QString> DirkomatTest::Zpravy() const {
    std::vector<QString> out;
    for (const DialogSeam::Shown& s : DialogSeam::Log())
        if (s.kind == QLatin1String("message")) out.push_back(s.caption + QStringLiteral(": ") + s.text);
    return out;
}

TCelyStav StavDat() {
    TDirkomatForm* f = DirkomatForm;
    TCelyStav s;
    s.pocet = PocetOtvoru;
    s.vrtaku = PocetVrtaku;
    for (std::size_t i = 1; i <= std::size_t(PocetOtvoru); ++i)
        s.tabulka.insert(s.tabulka.end(), {OtvorX[i], OtvorY[i], OtvorVrtak[i], OtvorBarva[i],
                                           OtvorBarvaVyberu[i], OtvorZobrazen[i], OtvorVybran[i]});
    s.rozsah = {MinX, MinY, MaxX, MaxY};
    s.zmenena = DataZmenena;
    for (int i = 0; i < 3; ++i)
        s.panely.push_back(f->StatusBar->PanelText(i));
    for (int k = 0; k < f->SeznamVrtaku->Count(); ++k)
        s.vrtaky.push_back(f->SeznamVrtaku->Text(k) + QLatin1Char('/') +
                           QString::number(f->SeznamVrtaku->Object(k)) +
                           (f->SeznamVrtaku->Checked(k) ? QStringLiteral("/x") : QString()));
    for (int r = 0; r < f->Souradnice->RowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            s.mrizka.push_back(f->Souradnice->Cell(c, r));
    const TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < 4; ++c)
            s.prumery.push_back(g->Cell(c, r));
    return s;
}

void PrintTo(const TCelyStav& s, std::ostream* os) {
    *os << s.pocet << " holes, " << s.vrtaku << " drills, modified " << s.zmenena << "; table";
    for (std::int64_t v : s.tabulka)
        *os << ' ' << v;
    *os << "; extents";
    for (std::int32_t v : s.rozsah)
        *os << ' ' << v;
    for (const auto* texty : {&s.panely, &s.vrtaky, &s.mrizka, &s.prumery}) {
        *os << ';';
        for (const QString& t : *texty)
            *os << " \"" << t.toStdString() << '"';
    }
}
