// Undo and redo in the main window: the two commands, their captions, and what the windows hold of
// the data, taken into a step's picture and put back from it.
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_KontrolaMedi.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_ZasobnikVrtaku.h"
#include "Historie.h"
#include "Model.h"

#include <algorithm>
#include <utility>

namespace {
// The rack in a step's picture: its bits with their counts, and the logged jobs.
using TStavZasobniku = std::pair<TZasobnik, TZapsanePrace>;
} // namespace

void TDirkomatForm::PripojHistorii() {
    Historie.SejmiOkna = [this](TStavDat& s) { SejmiOkna(s); };
    Historie.ObnovOkna = [this](const TStavDat& s) { ObnovOkna(s); };
    // Every command that changes data, every undo and redo and every emptying of the history ends
    // here: the job time and the copper check follow the data, and a measured line, which measured the holes
    // as they were, goes away (a command may have repainted before it ends, so the drawing is redone).
    Historie.OnZmena = [this] {
        ObnovPrikazyHistorie();
        ObnovCasPrace();
        MereniTazeni = false;
        if (MereniCara) {
            UkazMereni(false);
            PaintBoxPaint();
        }
        // The copper check's rows select holes by their place in the table.
        if (KontrolaMediForm) KontrolaMediForm->OtvoryZmeneny();
    };
    ObnovPrikazyHistorie();
}

void TDirkomatForm::SejmiOkna(TStavDat& s) const {
    s.Vrtaky.clear();
    s.Vrtaky.reserve(std::size_t(SeznamVrtaku->Count()));
    for (int k = 0; k < SeznamVrtaku->Count(); ++k)
        s.Vrtaky.push_back({SeznamVrtaku->Text(k), SeznamVrtaku->Object(k), SeznamVrtaku->Checked(k)});
    s.Prumery.clear();
    if (DefinicePrumeruVrtakuForm) {
        const TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
        for (int r = 1; r < g->RowCount(); ++r) {
            std::array<QString, 4> radek;
            for (int c = 0; c < 4; ++c)
                radek[std::size_t(c)] = g->Cell(c, r);
            s.Prumery.push_back(std::move(radek));
        }
    }
    s.RadkuMrizky = Souradnice->RowCount();
    s.PanelPoctu = StatusBar->PanelText(0);
    if (ZasobnikVrtakuForm) {
        const TZasobnik& z = ZasobnikVrtakuForm->Zasobnik;
        const TZapsanePrace& prace = ZasobnikVrtakuForm->Prace;
        s.Zasobnik = TStavZasobniku(z, prace);
        s.ZasobnikBajtu = z.capacity() * sizeof(TBitZasobniku) + prace.capacity() * sizeof(std::string);
        for (const TBitZasobniku& b : z)
            s.ZasobnikBajtu += std::size_t(b.Poznamka.capacity()) * sizeof(QChar);
        for (const std::string& p : prace)
            s.ZasobnikBajtu += p.capacity();
    }
}

void TDirkomatForm::ObnovOkna(const TStavDat& s) {
    // The drill checklist as it was; the highlighted entry stays where it still exists.
    const int zvyraznena = SeznamVrtaku->ItemIndex();
    SeznamVrtaku->Clear();
    for (const TPolozkaVrtaku& v : s.Vrtaky)
        SeznamVrtaku->SetChecked(SeznamVrtaku->Add(v.Text, v.Barva), v.Zaskrtnuta);
    if (zvyraznena >= 0 && zvyraznena < SeznamVrtaku->Count()) SeznamVrtaku->SetItemIndex(zvyraznena);

    // The diameters dialog gets back the rows that the command removed. Diameters typed since are
    // no step of their own and are kept: a row that still stands keeps its values unless it has
    // come back empty. A step whose command wrote the diameters puts them back as they were.
    if (DefinicePrumeruVrtakuForm) {
        TStringGrid* g = DefinicePrumeruVrtakuForm->Prumery;
        std::vector<std::array<QString, 4>> radky = s.Prumery;
        for (auto& radek : radky) {
            if (s.PrumeryPresne) break;
            if (radek[0].isEmpty()) continue;
            for (int r = 1; r < g->RowCount(); ++r) {
                if (g->Cell(0, r) != radek[0]) continue;
                if (!g->Cell(1, r).isEmpty() || !g->Cell(2, r).isEmpty() || !g->Cell(3, r).isEmpty())
                    for (int c = 1; c < 4; ++c)
                        radek[std::size_t(c)] = g->Cell(c, r);
                break;
            }
        }
        g->SetRowCount(int(radky.size()) + 1);
        for (std::size_t r = 0; r < radky.size(); ++r)
            for (int c = 0; c < 4; ++c)
                g->SetCell(c, int(r) + 1, radky[r][std::size_t(c)]);
    }

    // The coordinate grid from the table; its current row stays where it still exists.
    Souradnice->SetRowCountExact(s.RadkuMrizky);
    const int n = std::clamp(PocetOtvoru, 0, KapacitaOtvoru);
    for (int i = 1; i <= n; ++i) {
        const auto k = std::size_t(i);
        Souradnice->SetCellNumber(0, i, OtvorX[k]);
        Souradnice->SetCellNumber(1, i, OtvorY[k]);
        Souradnice->SetCellNumber(2, i, OtvorVrtak[k]);
    }
    for (int i = n + 1; i < Souradnice->RowCount(); ++i)
        for (int c = 0; c < 3; ++c)
            Souradnice->SetCell(c, i, QString());

    // The rack as it was, where the step's command changed it; kept for the next run too.
    if (s.ZasobnikPresne && ZasobnikVrtakuForm)
        if (const auto* zasobnik = std::any_cast<TStavZasobniku>(&s.Zasobnik)) {
            ZasobnikVrtakuForm->Zasobnik = zasobnik->first;
            ZasobnikVrtakuForm->Prace = zasobnik->second;
            if (const QString chyba = ZasobnikVrtakuForm->UlozNastaveni(); !chyba.isEmpty())
                MessageDlg(chyba, mtError, mbOK);
        }

    StatusBar->SetPanelText(0, s.PanelPoctu);
    // Not through ZrusZmenu: that would declare these data the file's.
    StatusBar->SetPanelText(2, DataZmenena ? QStringLiteral("Data byla změněna") : QString());
    SeznamVrtaku->viewport()->update();
    MeritkoChange();
}

void TDirkomatForm::ObnovPrikazyHistorie() {
    const QString zpet = Historie.NazevZpet(), znovu = Historie.NazevZnovu();
    Zpet1->setText(Historie.LzeZpet() ? QStringLiteral("&Zpět: ") + zpet : QStringLiteral("&Zpět"));
    Znovu1->setText(Historie.LzeZnovu() ? QStringLiteral("Z&novu: ") + znovu : QStringLiteral("Z&novu"));
    Zpet1->setEnabled(Historie.LzeZpet());
    Znovu1->setEnabled(Historie.LzeZnovu());
    ZpetTlacitko->setEnabled(Historie.LzeZpet());
    ZnovuTlacitko->setEnabled(Historie.LzeZnovu());
    ZpetTlacitko->SetHint(Historie.LzeZpet() ? QStringLiteral("Zpět: ") + zpet : QStringLiteral("Zpět"));
    ZnovuTlacitko->SetHint(Historie.LzeZnovu() ? QStringLiteral("Znovu: ") + znovu : QStringLiteral("Znovu"));
}

namespace {
// Undo and redo are commands like the others: not while another one runs (it may be in the middle
// of the table, letting messages through).
bool JinyPrikazBezi() {
    return Historie.Probiha() || Application->ZpracovavaZpravy();
}
} // namespace

void TDirkomatForm::Zpet1Click() {
    if (JinyPrikazBezi()) return;
    Historie.Zpet();
}

void TDirkomatForm::Znovu1Click() {
    if (JinyPrikazBezi()) return;
    Historie.Znovu();
}
