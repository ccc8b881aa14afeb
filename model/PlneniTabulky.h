// Filling the hole table as a load does it, shared by the drill-data reader and the Excellon
// import: drill entries at every change of drill with the palette's colours, the limits of the
// table, the extents and the grid rows.
#pragma once

#include "Dirkomat_Poject.h"
#include "Model.h"

#include <QString>

#include <cstdint>

class TPlneniTabulky {
public:
    explicit TPlneniTabulky(TDirkomatForm& f) : m_f(f), m_prvni(PocetOtvoru + 1) {}

    // Appends a hole at entry PocetOtvoru + 1 (Y as stored). False, with Omezeni saying why, when
    // the hole does not fit: the table is full or the drill list would get too many entries.
    bool Pridej(std::int32_t x, std::int32_t y, std::uint8_t t) {
        if (PocetOtvoru >= KapacitaOtvoru) {
            Omezeni = QStringLiteral("Soubor obsahuje více než %1 otvorů. Načteno je prvních %1 otvorů.")
                          .arg(KapacitaOtvoru);
            return false;
        }
        if (t != m_predchozi && PocetVrtaku >= MaxVrtaku) {
            Omezeni = QStringLiteral(
                          "Soubor mění vrták více než %1krát. Načteny jsou otvory před %2. změnou vrtáku.")
                          .arg(MaxVrtaku)
                          .arg(MaxVrtaku + 1);
            return false;
        }
        const int n = ++PocetOtvoru;
        const auto i = std::size_t(n);
        OtvorX[i] = x;
        OtvorY[i] = y;
        OtvorVrtak[i] = t;
        if (t != m_predchozi) {
            ++PocetVrtaku;
            m_barvy = PaletaBarev[std::size_t((PocetVrtaku - 1) % 7 + 1)];
            const int item =
                m_f.SeznamVrtaku->Add(QStringLiteral("T ") + QString::number(t), m_barvy.Normalni);
            m_f.SeznamVrtaku->SetChecked(item, true);
        }
        m_predchozi = t;
        OtvorBarva[i] = m_barvy.Normalni;
        OtvorBarvaVyberu[i] = m_barvy.Vyber;
        OtvorZobrazen[i] = 1;
        OtvorVybran[i] = 0;
        if (x < MinX) MinX = x;
        if (x > MaxX) MaxX = x;
        if (y < MinY) MinY = y;
        if (y > MaxY) MaxY = y;
        return true;
    }

    // The new holes' grid rows, in one step: nothing can look at the grid while the table fills,
    // and one row count for all the rows is much cheaper than one per hole.
    void DoMrizky() {
        if (PocetOtvoru < m_prvni) return;
        TStringGrid* g = m_f.Souradnice;
        g->SetRowCount(PocetOtvoru + 1);
        for (int n = m_prvni; n <= PocetOtvoru; ++n)
            g->SetCellNumber(0, n, OtvorX[std::size_t(n)]);
        for (int n = m_prvni; n <= PocetOtvoru; ++n)
            g->SetCellNumber(1, n, OtvorY[std::size_t(n)]);
        for (int n = m_prvni; n <= PocetOtvoru; ++n)
            g->SetCellNumber(2, n, OtvorVrtak[std::size_t(n)]);
        m_prvni = PocetOtvoru + 1;
    }

    // Why the load stopped early; empty when everything fitted.
    QString Omezeni;

private:
    TDirkomatForm& m_f;
    int m_prvni;
    // Holes before the first tool other than 0 get no drill entry and stay black.
    std::uint8_t m_predchozi = 0;
    TParaBarev m_barvy{clBlack, clBlack};
};

// Restores the cursor however a load ends.
struct TPresypaciHodiny {
    TPresypaciHodiny() { Screen->SetCursor(crHourGlass); }
    ~TPresypaciHodiny() { Screen->SetCursor(crDefault); }
};
