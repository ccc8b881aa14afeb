#include "Dirkomat_VysledekPrekryvu.h"

#include "Dirkomat_Poject.h"
#include "Model.h"
#include "SouborMer.h"

#include <QHeaderView>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

TVysledekPrekryvuForm* VysledekPrekryvuForm = nullptr;
std::size_t LimitPrekryvu = 1000000;

namespace {
const QString kNadpisy[7] = {QStringLiteral("X"),       QStringLiteral("Y"), QStringLiteral("T"),
                             QStringLiteral("překryv"), QStringLiteral("X"), QStringLiteral("Y"),
                             QStringLiteral("T")};
constexpr int kSirkaSloupce = 48; // the narrowest a column gets

// The caption names the hole a button picks; a screen reader reads it with what the button does.
void Popis(TBitBtn* tlacitko, const QString& cinnost, const QString& otvor) {
    tlacitko->setText(otvor);
    tlacitko->setAccessibleName(otvor.isEmpty() ? cinnost : cinnost + QStringLiteral(" ") + otvor);
    tlacitko->setAccessibleDescription(otvor);
}
} // namespace

TVysledekPrekryvuForm::TVysledekPrekryvuForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("VysledekPrekryvuForm"));
    SetCaption(QStringLiteral("Výsledky kontroly překryvu vrtáků"));
    SetClientSize(384, 210);
    QFont maly = font();
    maly.setPixelSize(11);
    setFont(maly);

    Vysledek = new TStringGrid;
    Vysledek->setObjectName(QStringLiteral("Vysledek"));
    Vysledek->setAccessibleName(QStringLiteral("Překrývající se otvory"));
    Vysledek->SetColCount(7);
    Vysledek->SetFixedRows(1);
    Vysledek->SetFixedCols(0);
    Vysledek->SetDefaultColWidth(kSirkaSloupce);
    Vysledek->SetDefaultRowHeight(15);
    Vysledek->SetRowSelect(true);
    Vysledek->SetClickOnEveryPress(true);
    // Narrow columns clip long numbers rather than ending them with "...".
    Vysledek->setTextElideMode(Qt::ElideNone);
    Vysledek->horizontalHeader()->setFont(maly);
    // Rows below the headings come from the pairs; row r is pair r - 1, the row after the last empty.
    Vysledek->SetRowSource(1, [this](int col, int row) -> std::string {
        const auto i = std::size_t(row - 1);
        return i < Vysledky.Prekryvy.size() ? TextPrekryvu(Vysledky.Prekryvy[i], col) : std::string();
    });
    Vysledek->SetRowCount(2);
    Place(VarovaniNadVysledkem(CastDesky, QStringLiteral("CastDesky"), Vysledek), 0, 0, 384, 176, akAll);

    Levy = new TBitBtn(QString(), this);
    Levy->setObjectName(QStringLiteral("Levy"));
    Levy->setAccessibleName(QStringLiteral("Vybrat první otvor"));
    Place(Levy, 4, 181, 125, 25, akLeft | akBottom);
    Pravy = new TBitBtn(QString(), this);
    Pravy->setObjectName(QStringLiteral("Pravy"));
    Pravy->setAccessibleName(QStringLiteral("Vybrat druhý otvor"));
    Place(Pravy, 133, 181, 125, 25, akLeft | akBottom);
    Prubeh = new TGauge;
    Prubeh->setObjectName(QStringLiteral("Prubeh"));
    Prubeh->hide();
    Place(Prubeh, 4, 181, 254, 25, akLeft | akRight | akBottom);
    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Place(BitBtn1, 305, 181, 75, 25, akRight | akBottom);

    Vysledek->OnClick = [this] { VysledekClick(); };
    Levy->OnClick = [this] { LevyClick(); };
    Pravy->OnClick = [this] { PravyClick(); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    OnShow = [this] { CentreOn(DirkomatForm); };
}

void TVysledekPrekryvuForm::Vynuluj() {
    CastDesky->SetCaption(OmezeniNacteni.isEmpty() ? QString() : TextKontrolyCastiDesky(OmezeniNacteni));
    CastDesky->setVisible(!OmezeniNacteni.isEmpty());
    Vysledky = {};
    Vysledek->SetRowCount(2);
    for (int c = 0; c < 7; ++c)
        Vysledek->SetCell(c, 0, kNadpisy[c]);
    m_zmereno = 0;
    PrizpusobSloupce();
    PopisyTlacitek();
}

void TVysledekPrekryvuForm::ObnovRadky() {
    Vysledek->SetRowCount(int(Vysledky.Prekryvy.size()) + 2);
    PrizpusobSloupce();
    PopisyTlacitek();
}

void TVysledekPrekryvuForm::PopisyTlacitek() {
    const int r = Vysledek->Row();
    const bool par = r >= 1 && std::size_t(r - 1) < Vysledky.Prekryvy.size();
    auto bunka = [&](int c) { return Vysledek->Cell(c, r); };
    Popis(Levy, QStringLiteral("Vybrat první otvor"),
          par ? QStringLiteral("X") + bunka(0) + QStringLiteral("Y") + bunka(1) + bunka(2) : QString());
    Popis(Pravy, QStringLiteral("Vybrat druhý otvor"),
          par ? QStringLiteral("X") + bunka(4) + QStringLiteral("Y") + bunka(5) + bunka(6) : QString());
}

namespace {
// The value a column's text grows with: a longer text of the same sign has a larger magnitude.
double HodnotaSloupce(const TPrekryv& p, int c) {
    switch (c) {
    case 0:
        return p.X1;
    case 1:
        return Wrap32(-std::int64_t(p.Y1));
    case 2:
        return p.T1;
    case 3:
        return p.Nedostatek;
    case 4:
        return p.X2;
    case 5:
        return Wrap32(-std::int64_t(p.Y2));
    default:
        return p.T2;
    }
}
} // namespace

void TVysledekPrekryvuForm::PrizpusobSloupce() {
    const std::vector<TPrekryv>& v = Vysledky.Prekryvy;
    if (m_zmereno > v.size()) m_zmereno = 0;
    const bool zmena = m_zmereno < v.size() || v.empty();
    for (std::size_t i = m_zmereno; i < v.size(); ++i)
        for (int c = 0; c < 7; ++c) {
            const auto k = std::size_t(c);
            const double h = HodnotaSloupce(v[i], c);
            if (i == 0 || h < HodnotaSloupce(v[m_nejmensi[k]], c)) m_nejmensi[k] = i;
            if (i == 0 || h > HodnotaSloupce(v[m_nejvetsi[k]], c)) m_nejvetsi[k] = i;
        }
    m_zmereno = v.size();
    if (!zmena) return;
    for (int c = 0; c < 7; ++c) {
        QString nejdelsi;
        if (!v.empty())
            for (std::size_t i : {m_nejmensi[std::size_t(c)], m_nejvetsi[std::size_t(c)]}) {
                const QString t = QString::fromStdString(TextPrekryvu(v[i], c));
                if (Vysledek->SirkaTextu(t) > Vysledek->SirkaTextu(nejdelsi)) nejdelsi = t;
            }
        Vysledek->PrizpusobSloupec(c, kSirkaSloupce, nejdelsi);
    }
}

void TVysledekPrekryvuForm::NajdiOtvor(const QString& x, const QString& y, const QString& t) {
    TStringGrid* s = DirkomatForm->Souradnice;
    const std::string sx = x.toStdString(), sy = y.toStdString(), st = t.toStdString();
    for (int r = 0; r <= PocetOtvoru; ++r) {
        if (s->CellUtf8(0, r) != sx) continue;
        // The grid keeps the stored Y; the pair shows it with the file's sign.
        const std::string& yText = s->CellUtf8(1, r);
        char* konec = nullptr;
        errno = 0;
        const long long y0 = std::strtoll(yText.c_str(), &konec, 10);
        if (yText.empty() || *konec != '\0' || errno != 0 || y0 == LLONG_MIN) continue;
        const long long souborY = y0 >= INT32_MIN && y0 <= INT32_MAX ? Wrap32(-y0) : -y0;
        if (std::to_string(souborY) != sy || "T" + s->CellUtf8(2, r) != st) continue;
        // As a click on the row: the hole blinks; the drawing is not scrolled to it.
        s->SetRow(r);
        return;
    }
    MessageDlg(QStringLiteral("Nenalezen otvor !!"), mtError, mbOK);
}

void TVysledekPrekryvuForm::VysledekClick() {
    const int r = Vysledek->Row();
    auto bunka = [&](int c) { return Vysledek->Cell(c, r); };
    NajdiOtvor(bunka(0), bunka(1), bunka(2));
    PopisyTlacitek();
}

void TVysledekPrekryvuForm::LevyClick() {
    const int r = Vysledek->Row();
    NajdiOtvor(Vysledek->Cell(0, r), Vysledek->Cell(1, r), Vysledek->Cell(2, r));
}

void TVysledekPrekryvuForm::PravyClick() {
    const int r = Vysledek->Row();
    NajdiOtvor(Vysledek->Cell(4, r), Vysledek->Cell(5, r), Vysledek->Cell(6, r));
}

void TVysledekPrekryvuForm::BitBtn1Click() {
    Close();
}
