#include "Dirkomat_PrirazeniVrtaku.h"

#include "Canvas.h"
#include "Dirkomat_Poject.h"
#include "Editace.h"
#include "Model.h"

TPrirazeniVrtakuForm* PrirazeniVrtakuForm = nullptr;

namespace {
const QString kNadpisy[5] = {QStringLiteral("Vrták"), QStringLiteral("Průměr [mm]"),
                             QStringLiteral("Vrták zásobníku"), QStringLiteral("Rozdíl [mm]"),
                             QStringLiteral("Otvorů")};

const QString kNadpisyOpotrebeni[6] = {QStringLiteral("Vrták zásobníku"), QStringLiteral("Otvorů"),
                                       QStringLiteral("Zásahy před"),     QStringLiteral("Zásahy po"),
                                       QStringLiteral("Limit"),           QStringLiteral("Výměna")};

// Distinct drill numbers after the assignment, the split's included.
int VrtakuPo(const TPrirazeni& p) {
    return int(p.PoradiVrtaku.size() + p.DalsiCisla.size());
}
} // namespace

TPrirazeniVrtakuForm::TPrirazeniVrtakuForm() {
    setWindowFlag(Qt::Dialog);
    setObjectName(QStringLiteral("PrirazeniVrtakuForm"));
    SetCaption(QStringLiteral("Přiřazení vrtáků ze zásobníku"));
    setAccessibleName(Caption());
    SetClientSize(520, 560);

    Souhrn = new TLabel(QString(), Client());
    Souhrn->setObjectName(QStringLiteral("Souhrn"));
    Souhrn->setWordWrap(true);
    Souhrn->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(Souhrn, 8, 4, 504, 48, akLeft | akTop | akRight);

    Prirazeni = new TStringGrid;
    Prirazeni->setObjectName(QStringLiteral("Prirazeni"));
    Prirazeni->setAccessibleName(QStringLiteral("Přiřazení vrtáků"));
    Prirazeni->SetColCount(5);
    Prirazeni->SetRowCount(2);
    Prirazeni->SetFixedRows(1);
    Prirazeni->SetFixedCols(1);
    Prirazeni->SetDefaultRowHeight(18);
    const int sirky[5] = {60, 90, 170, 90, 60};
    for (int c = 0; c < 5; ++c) {
        Prirazeni->SetColWidth(c, sirky[c]);
        Prirazeni->SetCell(c, 0, kNadpisy[c]);
    }
    Prirazeni->SetRowSelect(true);
    Prirazeni->OnDrawCell = [this](int c, int r, const QRect& rect, TGridDrawState s, TCanvas& cv) {
        PrirazeniDrawCell(c, r, rect, s, cv);
    };
    Place(Prirazeni, 4, 56, 512, 230, akAll);

    Opotrebeni = new TStringGrid;
    Opotrebeni->setObjectName(QStringLiteral("Opotrebeni"));
    Opotrebeni->setAccessibleName(QStringLiteral("Opotřebení vrtáků"));
    Opotrebeni->SetColCount(6);
    Opotrebeni->SetRowCount(2);
    Opotrebeni->SetFixedRows(1);
    Opotrebeni->SetFixedCols(0);
    Opotrebeni->SetDefaultRowHeight(18);
    const int sirkyOpotrebeni[6] = {120, 55, 75, 70, 60, 110};
    for (int c = 0; c < 6; ++c) {
        Opotrebeni->SetColWidth(c, sirkyOpotrebeni[c]);
        Opotrebeni->SetCell(c, 0, kNadpisyOpotrebeni[c]);
    }
    Opotrebeni->SetRowSelect(true);
    Opotrebeni->OnDrawCell = [this](int c, int r, const QRect& rect, TGridDrawState s, TCanvas& cv) {
        OpotrebeniDrawCell(c, r, rect, s, cv);
    };
    Place(Opotrebeni, 4, 292, 512, 140, akLeft | akRight | akBottom);

    Upozorneni = new TLabel(QString(), Client());
    Upozorneni->setObjectName(QStringLiteral("Upozorneni"));
    Upozorneni->setWordWrap(true);
    Upozorneni->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(Upozorneni, 8, 436, 504, 88, akLeft | akRight | akBottom);

    VybratBezVrtaku = new TBitBtn(QStringLiteral("&Vybrat otvory bez vrtáku"), this);
    VybratBezVrtaku->setObjectName(QStringLiteral("VybratBezVrtaku"));
    Place(VybratBezVrtaku, 4, 530, 180, 25, akLeft | akBottom);
    BitBtn1 = new TBitBtn(QStringLiteral("&OK"), this, mrOk);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Place(BitBtn1, 360, 530, 75, 25, akRight | akBottom);
    BitBtn2 = new TBitBtn(QStringLiteral("&Zruš"), this, mrCancel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    Place(BitBtn2, 441, 530, 75, 25, akRight | akBottom);

    VybratBezVrtaku->OnClick = [this] { VybratBezVrtakuClick(); };
    CentreOn(nullptr);
}

void TPrirazeniVrtakuForm::Zobraz(const TPlanZasobniku& plan, const TZasobnik& zasobnik, int vymenPred) {
    const TPrirazeni& p = plan.Prirazeni;
    m_prirazeni = p;
    Prirazeni->SetRowCount(std::max<int>(2, int(p.Vrtaky.size()) + 1));
    for (int c = 0; c < 5; ++c)
        Prirazeni->SetCell(c, 1, QString());
    for (std::size_t k = 0; k < p.Vrtaky.size(); ++k) {
        const TPrirazenyVrtak& v = p.Vrtaky[k];
        const int r = int(k) + 1;
        Prirazeni->SetCell(0, r, QStringLiteral("T ") + QString::number(v.Vrtak));
        Prirazeni->SetCell(1, r, v.MaPrumer ? CisloNaText(5, v.PrumerMm) : QStringLiteral("bez průměru"));
        if (v.Oznacen()) {
            Prirazeni->SetCell(2, r, QStringLiteral("bez vrtáku, zůstává T %1").arg(v.Vrtak));
            Prirazeni->SetCell(3, r, QString());
        } else {
            const TBitZasobniku& b = zasobnik[std::size_t(v.Bit)];
            Prirazeni->SetCell(2, r,
                               QStringLiteral("%1 mm → T %2")
                                   .arg(QString::fromStdString(PrumerBituText(b.PrumerMm)))
                                   .arg(v.NovyVrtak));
            Prirazeni->SetCell(
                3, r, (v.RozdilMm > 0 ? QStringLiteral("+") : QString()) + CisloNaText(3, v.RozdilMm));
        }
        Prirazeni->SetCell(4, r, QString::number(v.Otvoru));
    }
    // The bits' wear: a row per bit the job uses.
    const bool planPlati = plan.Chyba().isEmpty();
    m_bity = planPlati ? plan.Rozdeleni.Bity : std::vector<TOpotrebeniBitu>{};
    Opotrebeni->SetRowCount(std::max<int>(2, int(m_bity.size()) + 1));
    for (int c = 0; c < 6; ++c)
        Opotrebeni->SetCell(c, 1, QString());
    for (std::size_t k = 0; k < m_bity.size(); ++k) {
        const TOpotrebeniBitu& o = m_bity[k];
        const int r = int(k) + 1;
        const TBitZasobniku& b = zasobnik[std::size_t(o.Bit)];
        Opotrebeni->SetCell(0, r, QStringLiteral("T %1: %2 mm").arg(o.Vrtak).arg(PrumerCesky(b.PrumerMm)));
        Opotrebeni->SetCell(1, r, QString::number(o.Otvoru));
        Opotrebeni->SetCell(2, r, QString::number(o.Pred));
        Opotrebeni->SetCell(3, r, QString::number(o.Po));
        Opotrebeni->SetCell(4, r, o.Limit > 0 ? QString::number(o.Limit) : QStringLiteral("bez limitu"));
        QStringList vymena;
        if (o.Nahradni) vymena << QStringLiteral("náhradní");
        if (o.NovychVrtaku > 0) vymena << QStringLiteral("nový vrták %1×").arg(o.NovychVrtaku);
        if (o.DosahneLimitu && o.NovychVrtaku == 0) vymena << QStringLiteral("limit dosažen");
        Opotrebeni->SetCell(5, r, vymena.join(QStringLiteral(", ")));
    }
    Upozorneni->SetCaption(planPlati ? plan.Rozdeleni.Upozorneni.join(QLatin1Char('\n')) : QString());

    const int vymenPo = PocetOtvoru > 0 ? (planPlati ? plan.Rozdeleni.Behu : VrtakuPo(p)) : 0;
    QString text = QStringLiteral("Vrtáků na desce: %1, po přiřazení: %2, bez vrtáku: %3. Výměn nástroje: "
                                  "nyní %4, po přiřazení %5.")
                       .arg(p.Vrtaky.size())
                       .arg(VrtakuPo(p))
                       .arg(p.Oznacenych())
                       .arg(vymenPred)
                       .arg(vymenPo);
    if (planPlati && plan.Rozdeleni.PridanychVymen > 0)
        text += QStringLiteral(" Z toho výměn opotřebených vrtáků: %1.").arg(plan.Rozdeleni.PridanychVymen);
    if (!planPlati) text += QLatin1Char('\n') + plan.Chyba();
    Souhrn->SetCaption(text);
    Souhrn->setStyleSheet(planPlati ? QString() : QStringLiteral("color: #a00000"));
    BitBtn1->setEnabled(planPlati);
    VybratBezVrtaku->setEnabled(p.Oznacenych() > 0);
}

bool TPrirazeniVrtakuForm::Potvrd(const TPlanZasobniku& p, const TZasobnik& zasobnik, int vymenPred) {
    Zobraz(p, zasobnik, vymenPred);
    return ShowModal() == mrOk;
}

void TPrirazeniVrtakuForm::VybratBezVrtakuClick() {
    DirkomatForm->VyberOtvoryBezVrtaku(m_prirazeni);
}

void TPrirazeniVrtakuForm::PrirazeniDrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                                             TCanvas& Canvas) {
    if (ARow < 1 || ARow > int(m_prirazeni.Vrtaky.size()) || (State & gdSelected)) return;
    if (!m_prirazeni.Vrtaky[std::size_t(ARow) - 1].Oznacen()) return;
    Canvas.Brush.Color = BarvaBezVrtaku;
    Canvas.FillRect(Rect);
    Canvas.TextOut(Rect.left() + 2, Rect.top() + 2, Prirazeni->Cell(ACol, ARow));
}

void TPrirazeniVrtakuForm::OpotrebeniDrawCell(int ACol, int ARow, const QRect& Rect, TGridDrawState State,
                                              TCanvas& Canvas) {
    if (ARow < 1 || ARow > int(m_bity.size()) || (State & gdSelected)) return;
    if (!m_bity[std::size_t(ARow) - 1].DosahneLimitu) return;
    Canvas.Brush.Color = BarvaLimitu;
    Canvas.FillRect(Rect);
    Canvas.TextOut(Rect.left() + 2, Rect.top() + 2, Opotrebeni->Cell(ACol, ARow));
}
