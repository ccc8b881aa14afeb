#include "Dirkomat_PodkladGerber.h"

#include "Dirkomat_Poject.h"
#include "Okna.h"
#include "PlneniTabulky.h"
#include "PodkladGerber.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>
#include <QRadioButton>

#include <algorithm>

TPodkladGerberForm* PodkladGerberForm = nullptr;

void PrekresliPodklad() {
    PodkladZmenen();
    // The copper may reach beyond the holes: the scroll bars take it in.
    if (DirkomatForm) DirkomatForm->NastavMeritko(true);
    if (PodkladGerberForm) PodkladGerberForm->Obnov();
}

namespace {
// One file under two names (a link, another path) is still one file.
bool StejnySoubor(const QString& a, const QString& b) {
    const QString ka = QFileInfo(a).canonicalFilePath(), kb = QFileInfo(b).canonicalFilePath();
    return ka.isEmpty() || kb.isEmpty() ? QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath()
                                        : ka == kb;
}

QIcon Vzorek(QColor barva) {
    QPixmap p(12, 12);
    p.fill(barva);
    return QIcon(p);
}
} // namespace

TPodkladGerberForm::TPodkladGerberForm() {
    PatriHlavnimuOknu(this);
    setObjectName(QStringLiteral("PodkladGerberForm"));
    SetCaption(QStringLiteral("Podklad Gerber"));
    SetClientSize(300, 196);
    SetMinClientSize(280, 166);

    SeznamVrstev = new QListWidget;
    SeznamVrstev->setObjectName(QStringLiteral("SeznamVrstev"));
    SeznamVrstev->setAccessibleName(QStringLiteral("Vrstvy podkladu"));
    SeznamVrstev->setToolTip(QStringLiteral("Zaškrtnuté vrstvy se kreslí pod otvory"));
    Place(SeznamVrstev, 4, 4, 218, 100, akAll);
    Nahoru = new TBitBtn(QStringLiteral("&Nahoru"), this);
    Nahoru->setObjectName(QStringLiteral("Nahoru"));
    Place(Nahoru, 226, 4, 70, 25, akTop | akRight);
    Dolu = new TBitBtn(QStringLiteral("&Dolů"), this);
    Dolu->setObjectName(QStringLiteral("Dolu"));
    Place(Dolu, 226, 33, 70, 25, akTop | akRight);

    // The side: each choice with its own access key.
    auto* popisStrany = new QLabel(QStringLiteral("Strana:"));
    Place(popisStrany, 4, 112, 44, 20, akLeft | akBottom);
    StranaHorni = new QRadioButton(QStringLiteral("&horní"));
    StranaHorni->setObjectName(QStringLiteral("StranaHorni"));
    Place(StranaHorni, 50, 110, 66, 24, akLeft | akBottom);
    StranaSpodni = new QRadioButton(QStringLiteral("&spodní"));
    StranaSpodni->setObjectName(QStringLiteral("StranaSpodni"));
    Place(StranaSpodni, 118, 110, 72, 24, akLeft | akBottom);
    StranaNeurceno = new QRadioButton(QStringLiteral("ne&určeno"));
    StranaNeurceno->setObjectName(QStringLiteral("StranaNeurceno"));
    Place(StranaNeurceno, 192, 110, 86, 24, akLeft | akBottom);
    for (QRadioButton* r : {StranaHorni, StranaSpodni, StranaNeurceno})
        r->setToolTip(QStringLiteral("Strana vrstvy pro kontrolu proti mědi, když ji neurčí soubor, úloha "
                                     ".gbrjob ani jméno souboru"));
    m_strany = new QButtonGroup(this);
    m_strany->addButton(StranaHorni, int(TStranaVrstvy::Horni));
    m_strany->addButton(StranaSpodni, int(TStranaVrstvy::Dolni));
    m_strany->addButton(StranaNeurceno, int(TStranaVrstvy::Neznama));

    auto* popisBarvy = new QLabel(QStringLiteral("&Barva:"));
    Place(popisBarvy, 4, 138, 50, 20, akLeft | akBottom);
    BarvaVrstvy = new QComboBox;
    BarvaVrstvy->setObjectName(QStringLiteral("BarvaVrstvy"));
    for (const TBarvaVrstvy& b : BarvyVrstev())
        BarvaVrstvy->addItem(Vzorek(QColor::fromRgb(b.Barva)), QString::fromUtf8(b.Jmeno),
                             QVariant(uint(b.Barva)));
    popisBarvy->setBuddy(BarvaVrstvy);
    Place(BarvaVrstvy, 56, 136, 100, 24, akLeft | akBottom);

    auto* popisKryti = new QLabel(QStringLiteral("&Krytí:"));
    Place(popisKryti, 164, 138, 40, 20, akLeft | akBottom);
    KrytiVrstvy = new QSlider(Qt::Horizontal);
    KrytiVrstvy->setObjectName(QStringLiteral("KrytiVrstvy"));
    KrytiVrstvy->setAccessibleName(QStringLiteral("Krytí vrstvy v procentech"));
    KrytiVrstvy->setRange(10, 100);
    KrytiVrstvy->setSingleStep(10);
    KrytiVrstvy->setPageStep(10);
    popisKryti->setBuddy(KrytiVrstvy);
    Place(KrytiVrstvy, 206, 138, 90, 20, akLeft | akRight | akBottom);

    Pridat = new TBitBtn(QStringLiteral("&Přidat…"), this);
    Pridat->setObjectName(QStringLiteral("Pridat"));
    Place(Pridat, 4, 166, 90, 25, akLeft | akBottom);
    Odebrat = new TBitBtn(QStringLiteral("&Odebrat"), this);
    Odebrat->setObjectName(QStringLiteral("Odebrat"));
    Place(Odebrat, 98, 166, 90, 25, akLeft | akBottom);
    Zavrit = new TBitBtn(QStringLiteral("&Zavřít"), this);
    Zavrit->setObjectName(QStringLiteral("Zavrit"));
    Place(Zavrit, 221, 166, 75, 25, akRight | akBottom);

    QObject::connect(SeznamVrstev, &QListWidget::currentRowChanged, this, [this](int) { RadekZmenen(); });
    QObject::connect(SeznamVrstev, &QListWidget::itemChanged, this,
                     [this](QListWidgetItem* i) { PolozkaZmenena(i); });
    QObject::connect(BarvaVrstvy, &QComboBox::currentIndexChanged, this, [this](int i) { BarvaZmenena(i); });
    QObject::connect(KrytiVrstvy, &QSlider::valueChanged, this, [this](int v) { KrytiZmeneno(v); });
    QObject::connect(m_strany, &QButtonGroup::idClicked, this,
                     [this](int id) { StranaZmenena(TStranaVrstvy(id)); });
    Pridat->OnClick = [] { DirkomatForm->PodkladGerber1Click(); };
    Odebrat->OnClick = [this] { OdebratClick(); };
    Nahoru->OnClick = [this] { Posun(-1); };
    Dolu->OnClick = [this] { Posun(1); };
    Zavrit->OnClick = [this] { Close(); };
    // Beside the main window, at its top, where the drill list is.
    OnShow = [this] { PolozVedleHlavnihoOkna(this, false); };
    Obnov();
}

void TPodkladGerberForm::Obnov() {
    m_plneni = true;
    const int radek = SeznamVrstev->currentRow();
    SeznamVrstev->clear();
    for (const TPodkladovaVrstva& l : PodkladGerber) {
        QString text = l.Vrstva.Jmeno;
        // The bottom side said once: a name from the file's function says it already. A side the
        // user gave, and a layer whose side nothing says, said too.
        const bool zadana = l.Vrstva.Zdroj == TZdrojDruhu::Uzivatel;
        if (l.Vrstva.Dolni() && !text.contains(QStringLiteral("dolní")))
            text += QStringLiteral(" (dolní)");
        else if (l.Vrstva.Strana == TStranaVrstvy::Horni && zadana && !text.contains(QStringLiteral("horní")))
            text += QStringLiteral(" (horní)");
        else if (StranaNeurcena(l.Vrstva))
            text += QStringLiteral(" (strana neurčena)");
        auto* polozka = new QListWidgetItem(Vzorek(l.Barva), text);
        QString tip = QDir::toNativeSeparators(l.Soubor);
        const QString druh = TextDruhuVrstvy(l.Vrstva), zdroj = TextZdrojeDruhu(l.Vrstva.Zdroj);
        if (!druh.isEmpty() && !zdroj.isEmpty()) tip += QStringLiteral("\n%1, %2").arg(druh, zdroj);
        polozka->setToolTip(tip);
        polozka->setFlags(polozka->flags() | Qt::ItemIsUserCheckable);
        polozka->setCheckState(l.Zobrazena ? Qt::Checked : Qt::Unchecked);
        SeznamVrstev->addItem(polozka);
    }
    const int n = int(PodkladGerber.size());
    if (n > 0) SeznamVrstev->setCurrentRow(std::clamp(radek, 0, n - 1));
    m_plneni = false;
    RadekZmenen();
}

void TPodkladGerberForm::RadekZmenen() {
    const int i = SeznamVrstev->currentRow();
    const bool je = i >= 0 && i < int(PodkladGerber.size());
    BarvaVrstvy->setEnabled(je);
    KrytiVrstvy->setEnabled(je);
    for (QAbstractButton* b : m_strany->buttons())
        b->setEnabled(je);
    // No choice shown without a layer, or for an inner one.
    const TStranaVrstvy strana = je ? PodkladGerber[std::size_t(i)].Vrstva.Strana : TStranaVrstvy::Vnitrni;
    m_strany->setExclusive(false);
    for (QAbstractButton* b : m_strany->buttons())
        b->setChecked(m_strany->id(b) == int(strana));
    m_strany->setExclusive(true);
    Odebrat->setEnabled(je);
    Nahoru->setEnabled(je && i > 0);
    Dolu->setEnabled(je && i + 1 < int(PodkladGerber.size()));
    if (!je) return;
    const bool plneni = m_plneni;
    m_plneni = true;
    const TPodkladovaVrstva& l = PodkladGerber[std::size_t(i)];
    const int barva = BarvaVrstvy->findData(QVariant(uint(l.Barva.rgb())));
    if (barva < 0) {
        BarvaVrstvy->setCurrentIndex(-1);
    } else {
        BarvaVrstvy->setCurrentIndex(barva);
    }
    KrytiVrstvy->setValue(l.Kryti);
    m_plneni = plneni;
}

void TPodkladGerberForm::PolozkaZmenena(QListWidgetItem* polozka) {
    if (m_plneni) return;
    const int i = SeznamVrstev->row(polozka);
    if (i < 0 || i >= int(PodkladGerber.size())) return;
    const bool zobrazena = polozka->checkState() == Qt::Checked;
    if (PodkladGerber[std::size_t(i)].Zobrazena == zobrazena) return;
    PodkladGerber[std::size_t(i)].Zobrazena = zobrazena;
    PrekresliPodklad();
}

void TPodkladGerberForm::BarvaZmenena(int index) {
    const int i = SeznamVrstev->currentRow();
    if (m_plneni || index < 0 || i < 0 || i >= int(PodkladGerber.size())) return;
    PodkladGerber[std::size_t(i)].Barva = QColor::fromRgb(QRgb(BarvaVrstvy->itemData(index).toUInt()));
    PrekresliPodklad();
}

void TPodkladGerberForm::KrytiZmeneno(int hodnota) {
    const int i = SeznamVrstev->currentRow();
    if (m_plneni || i < 0 || i >= int(PodkladGerber.size())) return;
    PodkladGerber[std::size_t(i)].Kryti = hodnota;
    PrekresliPodklad();
}

void TPodkladGerberForm::StranaZmenena(TStranaVrstvy strana) {
    const int i = SeznamVrstev->currentRow();
    if (m_plneni || i < 0 || i >= int(PodkladGerber.size())) return;
    TPodkladovaVrstva l = std::move(PodkladGerber[std::size_t(i)]);
    PodkladGerber.erase(PodkladGerber.begin() + i);
    ZadejStranu(l.Vrstva, strana);
    const std::size_t misto = MistoNoveVrstvy(l.Vrstva);
    PodkladGerber.insert(PodkladGerber.begin() + std::ptrdiff_t(misto), std::move(l));
    PrekresliPodklad();
    SeznamVrstev->setCurrentRow(int(misto));
}

void TPodkladGerberForm::OdebratClick() {
    const int i = SeznamVrstev->currentRow();
    if (i < 0 || i >= int(PodkladGerber.size())) return;
    PodkladGerber.erase(PodkladGerber.begin() + i);
    PrekresliPodklad();
}

void TPodkladGerberForm::Posun(int o) {
    const int i = SeznamVrstev->currentRow(), j = i + o;
    const int n = int(PodkladGerber.size());
    if (i < 0 || i >= n || j < 0 || j >= n) return;
    std::swap(PodkladGerber[std::size_t(i)], PodkladGerber[std::size_t(j)]);
    PrekresliPodklad();
    SeznamVrstev->setCurrentRow(j);
}

// "Soubor > Podklad Gerber…": one or more Gerber files read as layers under the holes. A file that
// cannot be read is named with its reason; the others, and the layers already open, stay.
void TDirkomatForm::PodkladGerber1Click() {
    TOpenDialog dialog;
    dialog.Title = QStringLiteral("Podklad Gerber");
    // The extensions the design programs write (Protel and its followers, Eagle, Allegro's films,
    // PADS, Xpedition, Target 3001 and P-CAD).
    const QString pripony = QStringLiteral(
        "*.gbr;*.ger;*.gtl;*.gbl;*.gts;*.gbs;*.gto;*.gbo;*.gtp;*.gbp;*.gm1;*.gko;*.g1;*.g2;*.g3;*.g4;*.cmp;"
        "*.sol;*.stc;*.sts;*.plc;*.pls;*.art;*.pho;*.gdo;*.top;*.bot");
    dialog.Filter = QStringLiteral("Soubory Gerber (%1)|%1|Všechny soubory (*.*)|*.*").arg(pripony);
    dialog.Multi = true;
    if (!dialog.Execute(this)) return;
    QStringList chyby, poznamky;
    std::size_t pridano = 0;
    for (const QString& soubor : dialog.FileNames) {
        const QString jmeno = QDir::toNativeSeparators(soubor);
        if (std::any_of(PodkladGerber.begin(), PodkladGerber.end(),
                        [&](const TPodkladovaVrstva& l) { return StejnySoubor(l.Soubor, soubor); })) {
            chyby << QStringLiteral("Soubor %1 už je v podkladu Gerber načtený.").arg(jmeno);
            continue;
        }
        try {
            TPodkladovaVrstva l;
            {
                TPresypaciHodiny hodiny;
                l.Vrstva = NactiGerberSoubor(soubor);
            }
            l.Soubor = soubor;
            l.Barva = BarvaNoveVrstvy(PodkladGerber.size());
            if (!l.Vrstva.Poznamka.isEmpty())
                poznamky << QStringLiteral("%1: %2").arg(jmeno, l.Vrstva.Poznamka);
            const std::size_t misto = MistoNoveVrstvy(l.Vrstva);
            PodkladGerber.insert(PodkladGerber.begin() + std::ptrdiff_t(misto), std::move(l));
            ++pridano;
        } catch (const Exception& e) {
            chyby << QStringLiteral("Soubor %1 nelze načíst jako podklad Gerber: %2").arg(jmeno, e.Message);
        }
    }
    if (pridano > 0) {
        PrekresliPodklad();
        PodkladGerberForm->Show();
    }
    if (!chyby.isEmpty()) MessageDlg(chyby.join(QLatin1Char('\n')), mtError, mbOK);
    if (!poznamky.isEmpty()) MessageDlg(poznamky.join(QLatin1Char('\n')), mtInformation, mbOK);
}

void TDirkomatForm::VrstvyPodkladuClick() {
    PodkladGerberForm->Show();
}

void TDirkomatForm::PonechatPodklad() {
    if (PodkladGerber.empty()) return;
    if (MessageDlg(QStringLiteral("Ponechat načtené vrstvy podkladu Gerber?"), mtConfirmation,
                   mbYes | mbNo) == mrYes)
        return;
    PodkladGerber.clear();
    PrekresliPodklad();
}

// The board as seen from below, to read a bottom layer as it lies on the board: the view mirrored
// left to right, the horizontal scroll bar with it, every tool working as before.
void TDirkomatForm::PohledZespoduClick() {
    const bool zespodu = !PaintBox->Zrcadleni();
    PaintBox->SetZrcadleni(zespodu);
    PohledZespodu1->setChecked(zespodu);
    ScrollBarX->setInvertedAppearance(zespodu);
    ScrollBarX->setInvertedControls(zespodu);
    // The layers' order turns over with the board.
    if (!PodkladGerber.empty()) PrekresliPodklad();
    PaintBox->update();
}
