// Sorting the holes by drill: the table in ascending drill order, then the grid, the drill list,
// the colours and the visibility rebuilt from the new order.
#include "Dirkomat_Poject.h"
#include "Dirkomat_Prubeh.h"
#include "Historie.h"
#include "Model.h"
#include "TrideniOtvoru.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdint>

namespace {
// The gauge of the progress dialog, written only when its percentage changes. No messages are
// processed while the holes are sorted, so the bar repaints itself, as often as a screen can show
// it rather than at every change.
class TUkazatelTrideni {
public:
    explicit TUkazatelTrideni(std::int64_t maximum) : m_max(maximum) { m_hodiny.start(); }
    // The first value past the current percentage: the gauge needs no call before it.
    std::int64_t DalsiZmena() const { return m_do; }
    void Nastav(std::int64_t value) {
        // The values of the current percentage are known, so most passes cost no division.
        if (value >= m_od && value < m_do) return;
        const std::int64_t percent = m_max > 0 ? value * 100 / m_max : 0;
        if (m_max > 0 && value >= 0) {
            // percent = floor(value * 100 / max) exactly for value in [ceil(p max / 100), ceil((p + 1) max / 100)).
            m_od = (percent * m_max + 99) / 100;
            m_do = ((percent + 1) * m_max + 99) / 100;
        }
        if (percent == m_percent) return;
        m_percent = percent;
        Zapis(value);
    }
    // The value the gauge ends with, whatever its percentage.
    void Zapis(std::int64_t value) {
        TGauge* bar = Prubeh->PrubehBar;
        const int old = bar->Progress();
        bar->SetProgress(Saturate32(value));
        if (bar->Progress() != old && bar->isVisible() && m_hodiny.elapsed() >= 15) {
            bar->repaint();
            m_hodiny.restart();
        }
    }

private:
    std::int64_t m_max;
    std::int64_t m_percent = -1;
    std::int64_t m_od = 0, m_do = 0; // the values whose percentage is m_percent
    QElapsedTimer m_hodiny;
};

void Setrid(TDirkomatForm& f, int n) {
    const std::int64_t n64 = n;
    const std::int64_t maximum = n64 * n64 + n64;
    Prubeh->Zacni(QStringLiteral("Probíhá třídění otvorů"), Saturate32(maximum));
    TUkazatelTrideni ukazatel(maximum);

    // The exchange sort's order, found without its n x n / 2 comparisons; pass i ends where the
    // double loop's gauge reads i x n + n, and the gauge asks for the first pass that reaches its
    // next percentage. The drill list, colours and flags follow in the core.
    const std::vector<TVrtakSeznamu> seznam = SetridOtvory(n, [&](int i) {
        ukazatel.Nastav(std::int64_t(i) * n64 + n64);
        return int(std::clamp<std::int64_t>((ukazatel.DalsiZmena() + n64 - 1) / n64 - 1, i + 1, n64));
    });
    ukazatel.Nastav(n64 * n64 + 1);
    f.SeznamVrtaku->Clear();
    for (const TVrtakSeznamu& p : seznam) {
        const int item = f.SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(p.Vrtak), p.Barva);
        f.SeznamVrtaku->SetChecked(item, true);
    }
    f.Souradnice->SetCellNumbers(0, 1, &OtvorX[1], n);
    f.Souradnice->SetCellNumbers(1, 1, &OtvorY[1], n);
    f.Souradnice->SetCellNumbers(2, 1, &OtvorVrtak[1], n);
    ukazatel.Zapis(maximum);
    PocetVrtaku = std::uint8_t(f.SeznamVrtaku->Count());
}
} // namespace

void TDirkomatForm::SetriditOtvoryClick() {
    if (PocetVrtaku == 0) {
        MessageDlg(QStringLiteral("Nejsou načtena žádná data !"), mtInformation, mbOK);
        return;
    }
    const int n = std::min(PocetOtvoru, KapacitaOtvoru);
    const QString nelze = ProcNelzeSetridit(n);
    if (!nelze.isEmpty()) {
        MessageDlg(nelze, mtWarning, mbOK);
        return;
    }
    TKrokHistorie krok(QStringLiteral("Setřídit otvory dle vrtáků"));
    // The progress dialog closes, the drawing shows the table and the data count as changed also
    // when the sort stops half-way.
    auto zaver = [this] {
        Prubeh->Close();
        PaintBoxPaint();
        OznacZmenu();
    };
    try {
        Setrid(*this, n);
    } catch (...) {
        zaver();
        throw;
    }
    zaver();
}
