#include "Historie.h"

#include "Model.h"

#include <algorithm>
#include <type_traits>
#include <utility>

THistorie Historie;

template <typename T>
void TSloupecHistorie<T>::Uloz(const T* hodnoty, std::size_t n, const std::uint8_t* klice) {
    m_n = n;
    m_hodnoty.clear();
    m_delky.clear();
    m_od.clear();
    m_podleKlicu = false;
    // The runs counted without a branch per value, then each run found by a tight scan.
    std::size_t behu = n > 0 ? 1 : 0;
    for (std::size_t i = 1; i < n; ++i)
        behu += hodnoty[i] != hodnoty[i - 1];
    const std::size_t vBezich = behu * (sizeof(T) + sizeof(std::int32_t));
    // Kept per key only where that is smaller than both the runs and the column.
    if (klice && n > 256 && vBezich > 256 * sizeof(T) && PodleKlicu(hodnoty, n, klice)) return;
    if (vBezich >= n * sizeof(std::uint16_t) && Uzce(hodnoty, n)) return;
    if (vBezich < n * sizeof(T)) {
        m_hodnoty.reserve(behu);
        m_delky.reserve(behu);
        for (std::size_t i = 0; i < n;) {
            std::size_t j = i + 1;
            while (j < n && hodnoty[j] == hodnoty[i])
                ++j;
            m_hodnoty.push_back(hodnoty[i]);
            m_delky.push_back(std::int32_t(j - i));
            i = j;
        }
    } else {
        m_hodnoty.assign(hodnoty, hodnoty + n);
    }
}

template <typename T> bool TSloupecHistorie<T>::Uzce(const T* hodnoty, std::size_t n) {
    if constexpr (sizeof(T) != 4 || !std::is_signed_v<T>) {
        return false;
    } else {
        if (n == 0) return false;
        T nejmensi = hodnoty[0], nejvetsi = hodnoty[0];
        for (std::size_t i = 1; i < n; ++i) {
            nejmensi = std::min(nejmensi, hodnoty[i]);
            nejvetsi = std::max(nejvetsi, hodnoty[i]);
        }
        if (std::int64_t(nejvetsi) - nejmensi > 0xFFFF) return false;
        m_nejmensi = nejmensi;
        m_od.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            m_od[i] = std::uint16_t(std::int64_t(hodnoty[i]) - nejmensi);
        return true;
    }
}

template <typename T>
bool TSloupecHistorie<T>::PodleKlicu(const T* hodnoty, std::size_t n, const std::uint8_t* klice) {
    // Each key takes the value of its last row, then every row is compared with its key's value;
    // both passes without a branch per row.
    std::array<T, 256> slovnik{};
    for (std::size_t i = 0; i < n; ++i)
        slovnik[klice[i]] = hodnoty[i];
    bool jine = false;
    for (std::size_t i = 0; i < n; ++i)
        jine |= slovnik[klice[i]] != hodnoty[i];
    if (jine) return false;
    m_hodnoty.assign(slovnik.begin(), slovnik.end());
    m_podleKlicu = true;
    return true;
}

template <typename T> void TSloupecHistorie<T>::Obnov(T* hodnoty, const std::uint8_t* klice) const {
    if (m_podleKlicu) {
        for (std::size_t i = 0; i < m_n; ++i)
            hodnoty[i] = m_hodnoty[klice[i]];
        return;
    }
    if (!m_od.empty()) {
        for (std::size_t i = 0; i < m_n; ++i)
            hodnoty[i] = T(m_nejmensi + m_od[i]);
        return;
    }
    if (m_delky.empty()) {
        std::copy(m_hodnoty.begin(), m_hodnoty.end(), hodnoty);
        return;
    }
    for (std::size_t r = 0; r < m_hodnoty.size(); ++r)
        hodnoty = std::fill_n(hodnoty, m_delky[r], m_hodnoty[r]);
}

template class TSloupecHistorie<std::int32_t>;
template class TSloupecHistorie<std::uint8_t>;
template class TSloupecHistorie<std::uint32_t>;

std::size_t TStavDat::Bajtu() const {
    std::size_t b = sizeof(TStavDat) + X.Bajtu() + Y.Bajtu() + Vrtak.Bajtu() + Zobrazen.Bajtu() +
                    Vybran.Bajtu() + Drazka.Bajtu() + Neprokoveny.Bajtu() + Barva.Bajtu() +
                    BarvaVyberu.Bajtu();
    b += Vrtaky.capacity() * sizeof(TPolozkaVrtaku) + Prumery.capacity() * sizeof(Prumery[0]);
    for (const TPolozkaVrtaku& v : Vrtaky)
        b += std::size_t(v.Text.capacity()) * sizeof(QChar);
    for (const auto& radek : Prumery)
        for (const QString& t : radek)
            b += std::size_t(t.capacity()) * sizeof(QChar);
    return b + std::size_t(PanelPoctu.capacity()) * sizeof(QChar) + ZasobnikBajtu;
}

void SejmiModel(TStavDat& s) {
    const std::int32_t n = std::clamp(PocetOtvoru, 0, KapacitaOtvoru);
    const auto u = std::size_t(n);
    s.PocetOtvoru = PocetOtvoru;
    s.PocetVrtaku = PocetVrtaku;
    s.MinX = MinX;
    s.MinY = MinY;
    s.MaxX = MaxX;
    s.MaxY = MaxY;
    s.DataZmenena = DataZmenena;
    s.X.Uloz(OtvorX.data() + 1, u);
    s.Y.Uloz(OtvorY.data() + 1, u);
    s.Vrtak.Uloz(OtvorVrtak.data() + 1, u);
    // The colours go with the drill (its list entry's colour) in all but edited tables.
    s.Barva.Uloz(OtvorBarva.data() + 1, u, OtvorVrtak.data() + 1);
    s.BarvaVyberu.Uloz(OtvorBarvaVyberu.data() + 1, u, OtvorVrtak.data() + 1);
    s.Zobrazen.Uloz(OtvorZobrazen.data() + 1, u);
    s.Vybran.Uloz(OtvorVybran.data() + 1, u);
    s.Drazka.Uloz(OtvorDrazka.data() + 1, u);
    s.Neprokoveny.Uloz(OtvorNeprokoveny.data() + 1, u);
}

void ObnovModel(const TStavDat& s) {
    PocetOtvoru = s.PocetOtvoru;
    PocetVrtaku = s.PocetVrtaku;
    MinX = s.MinX;
    MinY = s.MinY;
    MaxX = s.MaxX;
    MaxY = s.MaxY;
    DataZmenena = s.DataZmenena;
    s.X.Obnov(OtvorX.data() + 1);
    s.Y.Obnov(OtvorY.data() + 1);
    s.Vrtak.Obnov(OtvorVrtak.data() + 1);
    // After the drills, which key them.
    s.Barva.Obnov(OtvorBarva.data() + 1, OtvorVrtak.data() + 1);
    s.BarvaVyberu.Obnov(OtvorBarvaVyberu.data() + 1, OtvorVrtak.data() + 1);
    s.Zobrazen.Obnov(OtvorZobrazen.data() + 1);
    s.Vybran.Obnov(OtvorVybran.data() + 1);
    s.Drazka.Obnov(OtvorDrazka.data() + 1);
    s.Neprokoveny.Obnov(OtvorNeprokoveny.data() + 1);
}

void THistorie::Sejmi(TStavDat& s) const {
    SejmiModel(s);
    if (SejmiOkna) SejmiOkna(s);
}

void THistorie::Oznam() const {
    if (OnZmena) OnZmena();
}

void THistorie::Zacni(const QString& nazev) {
    if (m_hloubka++ > 0) return;
    try {
        m_rozpracovany = TKrok{nazev, {}, 0};
        Sejmi(m_rozpracovany.Stav);
    } catch (...) {
        --m_hloubka;
        throw;
    }
}

void THistorie::Dokonci() {
    if (m_hloubka <= 0 || --m_hloubka > 0) return;
    // Runs while an error of the command unwinds too: a step that cannot be kept empties the
    // history rather than leave steps that no longer fit together.
    try {
        while (m_kroky.size() > m_pozice) {
            m_pamet -= m_kroky.back().Bajtu;
            m_kroky.pop_back();
        }
        m_rozpracovany.Bajtu = m_rozpracovany.Stav.Bajtu() + std::size_t(m_rozpracovany.Nazev.capacity()) * 2;
        m_pamet += m_rozpracovany.Bajtu;
        m_kroky.push_back(std::move(m_rozpracovany));
        m_pozice = m_kroky.size();
        while (m_pamet > m_limit && m_kroky.size() > MinKroku) {
            m_pamet -= m_kroky.front().Bajtu;
            m_kroky.pop_front();
            --m_pozice;
        }
    } catch (...) {
        m_kroky.clear();
        m_pozice = m_pamet = 0;
    }
    m_rozpracovany = TKrok{};
    Oznam();
}

void THistorie::Vymen(TKrok& k) {
    // The current data go into a spare picture whose buffers are reused from step to step: a
    // table-sized allocation each time would cost more than the copying itself.
    Sejmi(m_nahradni);
    m_nahradni.PrumeryPresne = k.Stav.PrumeryPresne;
    m_nahradni.ZasobnikPresne = k.Stav.ZasobnikPresne;
    ObnovModel(k.Stav);
    if (ObnovOkna) ObnovOkna(k.Stav);
    std::swap(k.Stav, m_nahradni);
    m_pamet -= k.Bajtu;
    k.Bajtu = k.Stav.Bajtu() + std::size_t(k.Nazev.capacity()) * 2;
    m_pamet += k.Bajtu;
}

bool THistorie::Zpet() {
    if (Probiha() || !LzeZpet()) return false;
    Vymen(m_kroky[m_pozice - 1]);
    --m_pozice;
    Oznam();
    return true;
}

bool THistorie::Znovu() {
    if (Probiha() || !LzeZnovu()) return false;
    Vymen(m_kroky[m_pozice]);
    ++m_pozice;
    Oznam();
    return true;
}

void THistorie::Vyprazdni() {
    m_kroky.clear();
    m_nahradni = TStavDat{};
    m_pozice = 0;
    m_pamet = 0;
    Oznam();
}

void THistorie::OznacUlozeni() {
    for (TKrok& k : m_kroky)
        k.Stav.DataZmenena = 1;
}
