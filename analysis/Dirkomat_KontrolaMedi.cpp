#include "Dirkomat_KontrolaMedi.h"

#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_PodkladGerber.h"
#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Historie.h"
#include "Model.h"
#include "Okna.h"
#include "PlneniTabulky.h"
#include "PodkladGerber.h"
#include "SouborMer.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <cmath>

TKontrolaMediForm* KontrolaMediForm = nullptr;

namespace {
QTableWidgetItem* Bunka(const QString& text, bool cislo) {
    auto* b = new QTableWidgetItem(text);
    b->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (cislo) b->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return b;
}

// The file's Y of a stored one, as the grid and the overlap result show it.
QString SouborY(std::int32_t ulozene) {
    return QString::number(-std::int64_t(ulozene));
}
} // namespace

TKontrolaMediForm::TKontrolaMediForm() {
    PatriHlavnimuOknu(this);
    setObjectName(QStringLiteral("KontrolaMediForm"));
    SetCaption(QStringLiteral("Kontrola proti mědi"));
    SetClientSize(470, 300);
    SetMinClientSize(400, 220);

    auto* popisMinima = new QLabel(QStringLiteral("Nejmenší &mezikruží (mm):"));
    Place(popisMinima, 4, 8, 168, 20);
    MinMezikruzi = new QLineEdit(QStringLiteral("0,15"));
    MinMezikruzi->setObjectName(QStringLiteral("MinMezikruzi"));
    popisMinima->setBuddy(MinMezikruzi);
    Place(MinMezikruzi, 174, 6, 56, 24);
    auto* popisStrany = new QLabel(QStringLiteral("&Strana:"));
    Place(popisStrany, 238, 8, 46, 20);
    StranaKontroly = new QComboBox;
    StranaKontroly->setObjectName(QStringLiteral("StranaKontroly"));
    StranaKontroly->addItems({QStringLiteral("obě"), QStringLiteral("horní"), QStringLiteral("dolní")});
    popisStrany->setBuddy(StranaKontroly);
    Place(StranaKontroly, 286, 6, 76, 24);
    Zkontrolovat = new TBitBtn(QStringLiteral("&Zkontrolovat"), this);
    Zkontrolovat->setObjectName(QStringLiteral("Zkontrolovat"));
    Place(Zkontrolovat, 368, 5, 98, 25, akLeft | akTop | akRight);

    Vysledek = new QTableWidget(0, 7);
    Vysledek->setObjectName(QStringLiteral("Vysledek"));
    Vysledek->setAccessibleName(QStringLiteral("Nálezy kontroly proti mědi"));
    Vysledek->setHorizontalHeaderLabels({QStringLiteral("Nález"), QStringLiteral("X"), QStringLiteral("Y"),
                                         QStringLiteral("T"), QStringLiteral("Vrstva"),
                                         QStringLiteral("Mezikruží mm"), QStringLiteral("K mědi mm")});
    Vysledek->setSelectionBehavior(QAbstractItemView::SelectRows);
    Vysledek->setSelectionMode(QAbstractItemView::SingleSelection);
    Vysledek->verticalHeader()->hide();
    Vysledek->verticalHeader()->setDefaultSectionSize(18);
    Vysledek->horizontalHeader()->setStretchLastSection(true);
    Place(VarovaniNadVysledkem(CastDesky, QStringLiteral("CastDesky"), Vysledek), 4, 36, 462, 204, akAll);

    Souhrn = new QLabel;
    Souhrn->setObjectName(QStringLiteral("Souhrn"));
    Souhrn->setWordWrap(true);
    Place(Souhrn, 4, 242, 462, 28, akLeft | akRight | akBottom);

    Zarovnat = new TBitBtn(QStringLiteral("Zarovnat &na měď…"), this);
    Zarovnat->setObjectName(QStringLiteral("Zarovnat"));
    Zarovnat->setEnabled(false);
    Place(Zarovnat, 4, 272, 130, 25, akLeft | akBottom);
    Zavrit = new TBitBtn(QStringLiteral("Za&vřít"), this);
    Zavrit->setObjectName(QStringLiteral("Zavrit"));
    Place(Zavrit, 391, 272, 75, 25, akRight | akBottom);

    Zkontrolovat->OnClick = [this] { Kontroluj(); };
    Zarovnat->OnClick = [this] { ZarovnatClick(); };
    Zavrit->OnClick = [this] { Close(); };
    QObject::connect(Vysledek, &QTableWidget::cellClicked, this, [this](int r, int) { VysledekClick(r); });
    QObject::connect(Vysledek, &QTableWidget::currentCellChanged, this,
                     [this](int r, int, int predchozi, int) {
                         if (r != predchozi) VysledekClick(r);
                     });
    // Beside the main window, below the layer list, leaving the board in view.
    OnShow = [this] {
        PolozVedleHlavnihoOkna(this, true);
        if (PodkladGerberForm && PodkladGerberForm->isVisible())
            PolozPod(this, PodkladGerberForm->frameGeometry());
    };
}

bool TKontrolaMediForm::Kontroluj() {
    Vysledek->setRowCount(0);
    CastDesky->hide();
    Vysledky = {};
    Zarovnat->setEnabled(false);
    m_vrstvy.clear();
    if (PocetOtvoru <= 0) {
        Oznam(QStringLiteral("Nejsou načtena žádná data !"), mtInformation);
        return false;
    }
    double minimum = 0;
    if (!PrectiCislo(MinMezikruzi->text().trimmed(), minimum) || minimum < 0 || minimum > 100) {
        Oznam(QStringLiteral("Nejmenší mezikruží musí být číslo v milimetrech od 0 do 100."), mtError);
        if (!m_tise) MinMezikruzi->setFocus();
        return false;
    }
    std::vector<const TGerberVrstva*> zobrazene;
    for (const TPodkladovaVrstva& l : PodkladGerber)
        if (l.Zobrazena) zobrazene.push_back(&l.Vrstva);
    const TStranaKontroly strana = StranaKontroly->currentIndex() == 1   ? TStranaKontroly::Horni
                                   : StranaKontroly->currentIndex() == 2 ? TStranaKontroly::Dolni
                                                                         : TStranaKontroly::Obe;
    // A shown layer whose side nothing says is never guessed: the user says it in the layer list.
    {
        QStringList bezStrany;
        for (const TPodkladovaVrstva& l : PodkladGerber)
            if (l.Zobrazena && StranaNeurcena(l.Vrstva))
                bezStrany << QStringLiteral("„%1“").arg(QFileInfo(l.Soubor).fileName());
        if (!bezStrany.isEmpty()) {
            Oznam(QStringLiteral("%1 %2: není známo, zda je to horní, nebo spodní měď (neříká to atribut "
                                 ".FileFunction, úloha .gbrjob vedle souboru ani jeho jméno). Stranu zadejte "
                                 "v okně Podklad Gerber (Strana: horní, nebo spodní), nebo vrstvu skryjte.")
                      .arg(bezStrany.size() == 1 ? QStringLiteral("Vrstva") : QStringLiteral("Vrstvy"),
                           bezStrany.join(QStringLiteral(", "))),
                  mtInformation);
            return false;
        }
    }
    m_vrstvy = VrstvyKeKontrole(zobrazene, strana);
    if (m_vrstvy.empty()) {
        Oznam(QStringLiteral("Není zobrazena žádná měděná vrstva zvolené strany. Vrstvy načte "
                             "Soubor > Podklad Gerber…"),
              mtInformation);
        return false;
    }
    {
        TPresypaciHodiny hodiny;
        // Each hole's plating came with it from its drill file (the table's column).
        const TDataKontrolyMedi data = DataKontrolyMediTabulky(PocetOtvoru, PrumerVrtaku, m_vrstvy, minimum);
        KontrolaMedi(data, Vysledky);
    }
    CastDesky->setText(OmezeniNacteni.isEmpty() ? QString() : TextKontrolyCastiDesky(OmezeniNacteni));
    CastDesky->setVisible(!OmezeniNacteni.isEmpty());
    Vysledek->setRowCount(int(Vysledky.Nalezy.size()));
    for (std::size_t i = 0; i < Vysledky.Nalezy.size(); ++i) {
        const TNalezMedi& n = Vysledky.Nalezy[i];
        const int r = int(i);
        Vysledek->setItem(r, 0, Bunka(TextDruhuNalezu(n.Druh), false));
        Vysledek->setItem(r, 1, Bunka(QString::number(n.X), true));
        Vysledek->setItem(r, 2, Bunka(SouborY(n.Y), true));
        Vysledek->setItem(r, 3, Bunka(n.Otvor > 0 ? QStringLiteral("T%1").arg(n.T) : QString(), false));
        const TGerberVrstva* v = m_vrstvy[std::size_t(n.Vrstva)];
        Vysledek->setItem(r, 4, Bunka(v->Jmeno, false));
        Vysledek->setItem(r, 5, Bunka(TextMezikruzi(n.MezikruziMm), true));
        Vysledek->setItem(r, 6, Bunka(TextMezikruzi(n.MezikruziKMediMm), true));
    }
    Vysledek->resizeColumnsToContents();
    QString souhrn = QStringLiteral("Otvorů: %1, na ploškách: %2 (%3 %), vad: %4.")
                         .arg(Vysledky.Otvoru)
                         .arg(Vysledky.NaPloskach)
                         .arg(CisloNaText(1, 100.0 * Vysledky.PodilNaPloskach()))
                         .arg(Vysledky.Vad);
    if (Vysledky.ChybiPrumer) souhrn += QStringLiteral(" Vrtáky bez průměru se měří jako bod.");
    if (Vysledky.NavrhnoutZarovnani())
        souhrn += QStringLiteral(" Většina otvorů míjí plošky: soubor je nejspíš posunutý nebo špatně "
                                 "načtený; zkuste Zarovnat na měď.");
    Souhrn->setText(souhrn);
    Zarovnat->setEnabled(Vysledky.NavrhnoutZarovnani());
    return true;
}

void TKontrolaMediForm::Oznam(const QString& text, TMsgDlgType typ) {
    if (m_tise) {
        Souhrn->setText(text);
        return;
    }
    Souhrn->setText(QString());
    MessageDlg(text, typ, mbOK);
}

void TKontrolaMediForm::OtvoryZmeneny() {
    if (!isVisible()) {
        Vysledek->setRowCount(0);
        Vysledky = {};
        m_vrstvy.clear();
        Zarovnat->setEnabled(false);
        return;
    }
    const bool predtim = m_tise;
    m_tise = true;
    Kontroluj();
    m_tise = predtim;
}

void TKontrolaMediForm::VysledekClick(int radek) {
    if (radek < 0 || radek >= int(Vysledky.Nalezy.size())) return;
    const TNalezMedi& n = Vysledky.Nalezy[std::size_t(radek)];
    // A pad without a hole has no row of the table to show.
    if (n.Otvor <= 0 || n.Otvor > PocetOtvoru) return;
    DirkomatForm->Souradnice->SetRow(n.Otvor);
    DirkomatForm->NajdiOtvorMimo(isVisible() ? frameGeometry() : QRect());
}

void TKontrolaMediForm::ZarovnatClick() {
    if (PocetOtvoru <= 0 || m_vrstvy.empty()) return;
    TZarovnani z;
    {
        TPresypaciHodiny hodiny;
        z = NajdiZarovnani(OtvorX.data(), OtvorY.data(), PocetOtvoru, m_vrstvy);
    }
    const QString podil = CisloNaText(1, 100.0 * z.Podil);
    if (!z.Nalezeno) {
        MessageDlg(QStringLiteral("Žádné posunutí, zrcadlení ani změna měřítka nepřivede na plošky víc "
                                  "otvorů, než kolik jich na nich je (%1 %).")
                       .arg(CisloNaText(1, 100.0 * z.PodilPred)),
                   mtInformation, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Zarovnání na měď: %1.\nNa ploškách pak bude %2 % otvorů (nyní %3 %).\n"
                                  "Posunout otvory?")
                       .arg(z.Popis, podil, CisloNaText(1, 100.0 * z.PodilPred)),
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The moved holes' step runs the check again (OtvoryZmeneny).
    const QString chyba = DirkomatForm->ZarovnejNaMed(z);
    if (!chyba.isEmpty()) MessageDlg(chyba, mtError, mbOK);
}

void TDirkomatForm::KontrolaMedi1Click() {
    KontrolaMediForm->Show();
    KontrolaMediForm->Kontroluj();
}
