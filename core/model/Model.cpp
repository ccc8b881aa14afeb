#include "Model.h"

TTabulkaOtvoru TabulkaOtvoru;

std::int32_t PocetOtvoru = 0;
std::uint8_t PocetVrtaku = 0;
std::int32_t MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
QString JmenoSouboru;
QString SouborUlozeni;
QString StartovniSouborPrumeru;
bool DataZeSouboru = false;
QString NeuplnySoubor;
std::int32_t NeuplnePocet = 0;
QString OmezeniNacteni;
TTvarSouboru TvarSouboru;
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

void PocatecniStavModelu() {
    PocetOtvoru = 0;
    PocetVrtaku = 0;
    MinX = MinY = MaxX = MaxY = 0;
    JmenoSouboru.clear();
    SouborUlozeni.clear();
    StartovniSouborPrumeru.clear();
    DataZeSouboru = false;
    NeuplnySoubor.clear();
    NeuplnePocet = 0;
    OmezeniNacteni.clear();
    TvarSouboru = {};
    PosledniX = PosledniY = PosledniT = 0;
    DataZmenena = 0;
    RezimZobrazeni = 0;
    RezimMysi = 0;
    VelikostKrize = 2;
    BlikajiciOtvor = 0;
    FazeBlikani = 1;
}
