// Undo and redo of the commands that change the data. Every such command runs inside one
// TKrokHistorie; the history keeps, per step, a compact picture of the data as they stood before
// the command. Taking a step back exchanges the data with that picture, so the same step then
// holds what redo brings back.
#pragma once

#include "Zaklad.h"

#include <QString>

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

// One column of the hole table, rows 1..N, either as it stands or as runs of equal values when
// that is smaller (colours, drills and flags come in long runs). A column given a key column
// (the colours, keyed by the drill) may also be kept as one value per key, when every row's value
// is its key's and the runs would take more: a table in any order then costs no copy of it. A
// column of 32-bit values (the coordinates) whose values lie within 65535 of each other is kept
// as 16-bit distances from its least value, half the column, when runs would not be smaller.
template <typename T> class TSloupecHistorie {
public:
    void Uloz(const T* hodnoty, std::size_t n, const std::uint8_t* klice = nullptr);
    // klice: the key column as it is restored, when Uloz was given one.
    void Obnov(T* hodnoty, const std::uint8_t* klice = nullptr) const;
    std::size_t Bajtu() const {
        return m_hodnoty.capacity() * sizeof(T) + m_delky.capacity() * sizeof(std::int32_t) +
               m_od.capacity() * sizeof(std::uint16_t);
    }

private:
    bool PodleKlicu(const T* hodnoty, std::size_t n, const std::uint8_t* klice);
    bool Uzce(const T* hodnoty, std::size_t n);

    std::vector<T> m_hodnoty;          // the values, the value of each run, or the value of each key
    std::vector<std::int32_t> m_delky; // the length of each run; empty when stored otherwise
    std::vector<std::uint16_t> m_od;   // each value's distance from m_nejmensi; empty when stored otherwise
    std::int64_t m_nejmensi = 0;
    std::size_t m_n = 0;
    bool m_podleKlicu = false; // m_hodnoty holds one value per key
};

struct TPolozkaVrtaku {
    QString Text;
    TColor Barva = 0;
    bool Zaskrtnuta = false;
    bool operator==(const TPolozkaVrtaku&) const = default;
};

// Everything a data-changing command may change: the table and its counts, the extents, the
// modified mark, and what the windows hold of the data (the drill checklist, the diameters
// dialog's rows, the coordinate grid's row count and the count shown in the status bar).
struct TStavDat {
    std::int32_t PocetOtvoru = 0;
    std::uint8_t PocetVrtaku = 0;
    std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
    std::uint8_t DataZmenena = 0;
    TSloupecHistorie<std::int32_t> X, Y, Drazka;
    TSloupecHistorie<std::uint8_t> Vrtak, Zobrazen, Vybran, Neprokoveny;
    TSloupecHistorie<TColor> Barva, BarvaVyberu;

    std::vector<TPolozkaVrtaku> Vrtaky;
    std::vector<std::array<QString, 4>> Prumery; // the diameters grid's rows below its heading
    int RadkuMrizky = 2;
    QString PanelPoctu;
    // The step's command wrote the diameters themselves (not only removed rows): undo and redo then
    // put the rows back exactly, rather than keep values typed since.
    bool PrumeryPresne = false;
    // The drill rack as the windows hold it (its bits with their counts, the logged jobs), of a type
    // the windows choose, with its size in bytes. Put back only by a step whose command changed the
    // rack (logging a job): a rack edited in its dialog since is not taken back by steps that never
    // touched it.
    std::any Zasobnik;
    std::size_t ZasobnikBajtu = 0;
    bool ZasobnikPresne = false;

    std::size_t Bajtu() const;
};

// The table, counts, extents and modified mark of the model into a picture, and back.
void SejmiModel(TStavDat& s);
void ObnovModel(const TStavDat& s);

class THistorie {
public:
    // A step is kept however large; beyond this the oldest steps go, but never below MinKroku.
    static constexpr std::size_t LimitPameti = std::size_t(200) << 20;
    static constexpr std::size_t MinKroku = 50;
    explicit THistorie(std::size_t limitPameti = LimitPameti) : m_limit(limitPameti) {}

    // The windows' part of a picture: taken with the model's, and put back after it (the windows
    // then show the restored data).
    std::function<void(TStavDat&)> SejmiOkna;
    std::function<void(const TStavDat&)> ObnovOkna;
    // After every change of what can be taken back or redone (menu captions, buttons).
    std::function<void()> OnZmena;

    // A command begins and ends; nested commands make one step of the outermost.
    void Zacni(const QString& nazev);
    void Dokonci();
    bool Probiha() const { return m_hloubka > 0; }
    // The running command writes diameters into the diameters dialog (see TStavDat::PrumeryPresne).
    void PrepisujePrumery() {
        if (m_hloubka > 0) m_rozpracovany.Stav.PrumeryPresne = true;
    }
    // The running command changes the drill rack (see TStavDat::ZasobnikPresne).
    void PrepisujeZasobnik() {
        if (m_hloubka > 0) m_rozpracovany.Stav.ZasobnikPresne = true;
    }

    bool LzeZpet() const { return m_pozice > 0; }
    bool LzeZnovu() const { return m_pozice < m_kroky.size(); }
    QString NazevZpet() const { return LzeZpet() ? m_kroky[m_pozice - 1].Nazev : QString(); }
    QString NazevZnovu() const { return LzeZnovu() ? m_kroky[m_pozice].Nazev : QString(); }
    // False when there is nothing to take back or redo, or a command is under way.
    bool Zpet();
    bool Znovu();

    // A file opened, imported or closed: nothing before it can be taken back.
    void Vyprazdni();
    // The data now equal the file (opened or saved): every other state of the history differs
    // from it, so each carries the modified mark.
    void OznacUlozeni();

    std::size_t PocetKroku() const { return m_kroky.size(); }
    std::size_t Pozice() const { return m_pozice; }
    std::size_t Pamet() const { return m_pamet; }

private:
    struct TKrok {
        QString Nazev;
        TStavDat Stav;
        std::size_t Bajtu = 0;
    };
    void Sejmi(TStavDat& s) const;
    void Vymen(TKrok& k);
    void Oznam() const;

    std::deque<TKrok> m_kroky;
    std::size_t m_pozice = 0; // steps taken; the rest can be redone
    std::size_t m_pamet = 0;
    std::size_t m_limit;
    int m_hloubka = 0;
    TKrok m_rozpracovany;
    TStavDat m_nahradni; // the picture an undo or redo fills with the data it replaces
};
extern THistorie Historie;

// One data-changing command: made where the command starts to change data, after its questions.
class TKrokHistorie {
public:
    explicit TKrokHistorie(const QString& nazev) { Historie.Zacni(nazev); }
    ~TKrokHistorie() { Historie.Dokonci(); }
    TKrokHistorie(const TKrokHistorie&) = delete;
    TKrokHistorie& operator=(const TKrokHistorie&) = delete;
};
