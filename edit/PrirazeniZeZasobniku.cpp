// The drill rack in the main window: editing the rack, mapping the board's drills onto its bits
// (holes renumbered and regrouped from the smallest bit to the largest, a bit's run split where the
// bit reaches its hit limit, the drill list, the grid and the diameters rebuilt, one undo step), and
// logging a drilled job's hits into the bits' counts (one undo step of the rack).
#include "Dirkomat_DefinicePrumeruVrtaku.h"
#include "Dirkomat_Poject.h"
#include "Dirkomat_PrirazeniVrtaku.h"
#include "Dirkomat_ZasobnikVrtaku.h"
#include "Historie.h"
#include "Model.h"
#include "OpotrebeniVrtaku.h"
#include "PrirazeniVrtaku.h"

#include <algorithm>

namespace {
std::span<const std::uint8_t> SloupecVrtaku(int n) {
    return {OtvorVrtak.data(), std::size_t(n) + 1};
}

// The rack command's guards: data loaded and a rack to map them onto. False after its message.
bool DataAZasobnik() {
    if (PocetOtvoru <= 0) {
        MessageDlg(QStringLiteral("Nejsou načtena žádná data !"), mtInformation, mbOK);
        return false;
    }
    if (ZasobnikVrtakuForm->Zasobnik.empty()) {
        MessageDlg(QStringLiteral("Zásobník vrtáků je prázdný. Zadejte vrtáky, které máte k dispozici, v "
                                  "nabídce Vrtáky – Zásobník vrtáků…"),
                   mtInformation, mbOK);
        return false;
    }
    return true;
}
} // namespace

void TDirkomatForm::Zsobnkvrtk1Click() {
    ZasobnikVrtakuForm->Uprav();
}

void TDirkomatForm::Piaditvrtkyzezsobnku1Click() {
    if (!DataAZasobnik()) return;
    const TZasobnik& zasobnik = ZasobnikVrtakuForm->Zasobnik;
    const int n = std::min(PocetOtvoru, KapacitaOtvoru);
    const TPlanZasobniku plan = PlanZasobniku(SloupecVrtaku(n), OtvorDrazka.data(), n, PrumerVrtaku, zasobnik,
                                              ZasobnikVrtakuForm->Pravidlo, ZasobnikVrtakuForm->Limity);
    if (!PrirazeniVrtakuForm->Potvrd(plan, zasobnik, PocetVymenNastroje(SloupecVrtaku(n), n))) return;
    if (!plan.Chyba().isEmpty()) {
        MessageDlg(plan.Chyba(), mtError, mbOK);
        return;
    }
    PriradZeZasobniku(plan, zasobnik);
}

void TDirkomatForm::PriradZeZasobniku(const TPlanZasobniku& plan,
                                      const std::vector<TBitZasobniku>& zasobnik) {
    const TPrirazeni& p = plan.Prirazeni;
    const int n = std::min(PocetOtvoru, KapacitaOtvoru);
    const int vrtakuPred = SeznamVrtaku->Count();
    const int vymenPred = PocetVymenNastroje(SloupecVrtaku(n), n);

    {
        TKrokHistorie krok(QStringLiteral("Přiřadit vrtáky ze zásobníku"));
        Historie.PrepisujePrumery();
        TStringGrid* prumery = DefinicePrumeruVrtakuForm->Prumery;
        // Until the dialog is first shown its heading row may hold a drill's text, which the diameter
        // lookup would find before the row written here: the headings go in first.
        const QString nadpisy[4] = {QStringLiteral("Vrták"), QStringLiteral("mm"), QStringLiteral("mil"),
                                    QStringLiteral("inch")};
        for (int c = 0; c < 4; ++c)
            prumery->SetCell(c, 0, nadpisy[c]);
        std::vector<std::array<QString, 4>> stare;
        for (int r = 1; r < prumery->RowCount(); ++r)
            stare.push_back(
                {prumery->Cell(0, r), prumery->Cell(1, r), prumery->Cell(2, r), prumery->Cell(3, r)});

        const std::vector<TPolozkaVrtaku> seznam = PouzijPlan(plan, n);

        // The drill list, one entry per run, and the grid rows of every hole.
        SeznamVrtaku->Clear();
        for (const TPolozkaVrtaku& v : seznam)
            SeznamVrtaku->SetChecked(SeznamVrtaku->Add(v.Text, v.Barva), v.Zaskrtnuta);
        PocetVrtaku = std::uint8_t(SeznamVrtaku->Count());
        for (int i = 1; i <= n; ++i) {
            const auto r = std::size_t(i);
            Souradnice->SetCellNumber(0, i, OtvorX[r]);
            Souradnice->SetCellNumber(1, i, OtvorY[r]);
            Souradnice->SetCellNumber(2, i, OtvorVrtak[r]);
        }

        // The bits' diameters, a row per drill of the new list.
        const auto radky = PrumeryPoPrirazeni(p, zasobnik, seznam, stare);
        prumery->SetRowCount(int(radky.size()) + 1);
        for (std::size_t r = 0; r < radky.size(); ++r)
            for (int c = 0; c < 4; ++c)
                prumery->SetCell(c, int(r) + 1, radky[r][std::size_t(c)]);

        SeznamVrtaku->viewport()->update();
        PaintBoxPaint();
        OznacZmenu();
    }

    const int vymenPo = PocetVymenNastroje(SloupecVrtaku(n), n);
    QStringList zprava;
    zprava << QStringLiteral("Vrtáky jsou přiřazeny ze zásobníku.");
    zprava << QStringLiteral("Vrtáků: před %1, po %2.").arg(vrtakuPred).arg(SeznamVrtaku->Count());
    zprava << QStringLiteral("Výměn nástroje: před %1, po %2.").arg(vymenPred).arg(vymenPo);
    // The job-time estimate before and after belongs here, as one more line, where a machine
    // profile gives one.
    if (p.Oznacenych() > 0)
        zprava << QStringLiteral("Vrtáků bez vrtáku v zásobníku: %1 (ponechávají si svá čísla).")
                      .arg(p.Oznacenych());
    // Where a bit reaches its limit: each change, where and why.
    if (!plan.Rozdeleni.Upozorneni.isEmpty()) {
        zprava << QStringLiteral("Výměny opotřebených vrtáků:");
        zprava << plan.Rozdeleni.Upozorneni;
    }
    MessageDlg(zprava.join(QLatin1Char('\n')), mtInformation, mbOK);
}

void TDirkomatForm::Zapsatvyvrtanouprci1Click() {
    if (!DataAZasobnik()) return;
    TZasobnikVrtakuForm* z = ZasobnikVrtakuForm;
    const int n = std::min(PocetOtvoru, KapacitaOtvoru);
    const TPlanZasobniku plan =
        PlanPrace(SloupecVrtaku(n), OtvorDrazka.data(), n, PrumerVrtaku, z->Zasobnik, z->Pravidlo, z->Limity);
    const std::string identita =
        IdentitaPrace(plan, z->Zasobnik, OtvorX.data(), OtvorY.data(), SloupecVrtaku(n), n);
    const TZapisPrace zapis = ZapisPraci(plan, identita, z->Zasobnik, z->Prace, false);
    bool znovu = false;
    if (zapis.UzZapsana) {
        // Refused; only the same board drilled once more is logged again, and only when asked.
        if (MessageDlg(zapis.Chyba +
                           QStringLiteral("\nZápis je odmítnut. Pokud jste tutéž desku vyvrtali znovu, "
                                          "lze její zásahy zapsat ještě jednou. Zapsat je znovu?"),
                       mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        znovu = true;
    } else if (!zapis.Chyba.isEmpty()) {
        MessageDlg(zapis.Chyba, mtError, mbOK);
        return;
    }
    // Counted again under the settings' lock on the rack as they hold it now, so that a job another
    // window logged meanwhile stays in the counts.
    const TZasobnik pred = z->Zasobnik;
    const TZapsanePrace predPrace = z->Prace;
    TPlanZasobniku zapsany;
    const QString chyba = z->ZapisPraciDoNastaveni([&](const TZasobnik& rack, const TZapsanePrace& prace,
                                                       TZasobnik& novy, TZapsanePrace& nove) {
        zapsany =
            PlanPrace(SloupecVrtaku(n), OtvorDrazka.data(), n, PrumerVrtaku, rack, z->Pravidlo, z->Limity);
        if (!zapsany.Chyba().isEmpty())
            return QStringLiteral("Vrtáky nelze přiřadit ze zásobníku: ") + zapsany.Chyba();
        const std::string id =
            IdentitaPrace(zapsany, rack, OtvorX.data(), OtvorY.data(), SloupecVrtaku(n), n);
        TZapisPrace podZamkem = ZapisPraci(zapsany, id, rack, prace, znovu);
        if (!podZamkem.Chyba.isEmpty()) return podZamkem.Chyba;
        novy = std::move(podZamkem.Zasobnik);
        nove = std::move(podZamkem.Prace);
        return QString();
    });
    if (!chyba.isEmpty()) {
        MessageDlg(chyba, mtError, mbOK);
        return;
    }
    {
        // The step keeps the rack as the window had it before.
        TZasobnik po = std::move(z->Zasobnik);
        TZapsanePrace poPrace = std::move(z->Prace);
        z->Zasobnik = pred;
        z->Prace = predPrace;
        TKrokHistorie krok(QStringLiteral("Zapsat vyvrtanou práci"));
        Historie.PrepisujeZasobnik();
        z->Zasobnik = std::move(po);
        z->Prace = std::move(poPrace);
    }
    QStringList zprava;
    zprava << QStringLiteral("Vyvrtaná práce je zapsána do zásobníku vrtáků.");
    zprava << RadkyOpotrebeni(zapsany, z->Zasobnik);
    if (const QString v = TextNezapocitanychOtvoru(zapsany); !v.isEmpty()) zprava << v;
    MessageDlg(zprava.join(QLatin1Char('\n')), mtInformation, mbOK);
}

void TDirkomatForm::VyberOtvoryBezVrtaku(const TPrirazeni& p) {
    std::array<bool, 256> bezVrtaku{};
    for (const TPrirazenyVrtak& v : p.Vrtaky)
        if (v.Oznacen()) bezVrtaku[v.Vrtak] = true;
    const int n = std::min(PocetOtvoru, KapacitaOtvoru);
    for (int i = 1; i <= n; ++i)
        OtvorVybran[std::size_t(i)] = bezVrtaku[OtvorVrtak[std::size_t(i)]] ? 1 : 0;
    PaintBoxPaint();
}
