#include "Model.h"

TTabulkaOtvoru TabulkaOtvoru;

void TTabulkaOtvoru::KopirujOtvor(int to, int from) {
    OtvorX[std::size_t(to)] = OtvorX[std::size_t(from)];
    OtvorY[std::size_t(to)] = OtvorY[std::size_t(from)];
    OtvorVrtak[std::size_t(to)] = OtvorVrtak[std::size_t(from)];
    OtvorBarva[std::size_t(to)] = OtvorBarva[std::size_t(from)];
    OtvorBarvaVyberu[std::size_t(to)] = OtvorBarvaVyberu[std::size_t(from)];
    OtvorZobrazen[std::size_t(to)] = OtvorZobrazen[std::size_t(from)];
    OtvorVybran[std::size_t(to)] = OtvorVybran[std::size_t(from)];
}

void TTabulkaOtvoru::ProhodOtvory(int i, int j) {
    const auto a = std::size_t(i), b = std::size_t(j);
    std::swap(OtvorX[a], OtvorX[b]);
    std::swap(OtvorY[a], OtvorY[b]);
    std::swap(OtvorVrtak[a], OtvorVrtak[b]);
    std::swap(OtvorBarva[a], OtvorBarva[b]);
    std::swap(OtvorBarvaVyberu[a], OtvorBarvaVyberu[b]);
    std::swap(OtvorZobrazen[a], OtvorZobrazen[b]);
    std::swap(OtvorVybran[a], OtvorVybran[b]);
}

std::int32_t PocetOtvoru = 0;
std::uint8_t PocetVrtaku = 0;
std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
QString JmenoSouboru;
QString StartovniSouborPrumeru;
std::int32_t PosledniX = 0, PosledniY = 0, PosledniT = 0;
std::uint8_t DataZmenena = 0;
std::uint8_t RezimZobrazeni = 0;
std::uint8_t RezimMysi = 0;
std::uint8_t VelikostKrize = 2;
std::int32_t BlikajiciOtvor = 0;
std::uint8_t FazeBlikani = 1;

const std::array<TParaBarev, 8> PaletaBarev = {{{clBlack, clBlack}, // unused: the palette counts from 1
                                                {clBlack, clWhite},
                                                {clMaroon, clRed},
                                                {clGreen, clLime},
                                                {clOlive, clYellow},
                                                {clNavy, clBlue},
                                                {clPurple, clFuchsia},
                                                {clTeal, clAqua}}};

TColor BarvaVyberuK(TColor normalni) {
    for (std::size_t k = 1; k < PaletaBarev.size(); ++k)
        if (PaletaBarev[k].Normalni == normalni) return PaletaBarev[k].Vyber;
    return PaletaBarev[1].Vyber;
}

void PocatecniStavModelu() {
    PocetOtvoru = 0;
    PocetVrtaku = 0;
    MinX = MinY = MaxX = MaxY = 0;
    JmenoSouboru.clear();
    StartovniSouborPrumeru.clear();
    PosledniX = PosledniY = PosledniT = 0;
    DataZmenena = 0;
    RezimZobrazeni = 0;
    RezimMysi = 0;
    VelikostKrize = 2;
    BlikajiciOtvor = 0;
    FazeBlikani = 1;
}
