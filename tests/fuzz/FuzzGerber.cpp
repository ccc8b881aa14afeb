// The Gerber reader on any bytes: no crash or sanitizer report, the same bytes read twice give the
// same layer or the same error, the bytes with CR LF line ends read the same as with LF, every
// object refers to an aperture or region the layer has, every box holds its object's shapes, and
// the outlines of the first objects can be made. On a layer it read, the copper check of holes at
// and beside its objects gives the same rows through its grid as by measuring every object.
#include "Gerber.h"
#include "KontrolaMedi.h"
#include "Reference.h"
#include "Zaklad.h"

#include <string>

namespace {
bool StejneObjekty(const TGerberObjekt& a, const TGerberObjekt& b) {
    return a.Druh == b.Druh && a.Tmavy == b.Tmavy && a.Oblouk == b.Oblouk && a.Funkce == b.Funkce &&
           a.Clona == b.Clona && a.Oblast == b.Oblast && a.Atributy == b.Atributy && a.Radek == b.Radek &&
           a.Poloha == b.Poloha && a.Konec == b.Konec && a.Stred == b.Stred && a.Ramecek == b.Ramecek;
}

bool Stejne(const TGerberVrstva& a, const TGerberVrstva& b) {
    if (a.Jmeno != b.Jmeno || a.FunkceSouboru != b.FunkceSouboru || a.Druh != b.Druh ||
        a.Strana != b.Strana || a.Palce != b.Palce || a.Poznamka != b.Poznamka || !(a.Ramecek == b.Ramecek) ||
        a.Objekty.size() != b.Objekty.size() || a.Clony.size() != b.Clony.size() ||
        a.Oblasti.size() != b.Oblasti.size() || a.AtributyObjektu != b.AtributyObjektu)
        return false;
    for (std::size_t i = 0; i < a.Objekty.size(); ++i)
        if (!StejneObjekty(a.Objekty[i], b.Objekty[i])) return false;
    for (std::size_t i = 0; i < a.Clony.size(); ++i)
        if (a.Clony[i].Cislo != b.Clony[i].Cislo || a.Clony[i].Tvar != b.Clony[i].Tvar ||
            !(a.Clony[i].Ramecek == b.Clony[i].Ramecek) || a.Clony[i].Funkce != b.Clony[i].Funkce)
            return false;
    for (std::size_t i = 0; i < a.Oblasti.size(); ++i)
        if (!(a.Oblasti[i].Zacatek == b.Oblasti[i].Zacatek) || a.Oblasti[i].Useky != b.Oblasti[i].Useky)
            return false;
    return true;
}

TGerberVrstva Precti(std::string_view text, QString& chyba) {
    chyba.clear();
    try {
        return NactiGerber(text, QStringLiteral("vrstva.gtl"));
    } catch (const EConvertError& e) {
        chyba = e.Message;
    }
    return {};
}

bool Obsahuje(const TRamecek& vnejsi, const TRamecek& r) {
    return r.Prazdny() ||
           (r.MinX >= vnejsi.MinX && r.MinY >= vnejsi.MinY && r.MaxX <= vnejsi.MaxX && r.MaxY <= vnejsi.MaxY);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    QString chyba1, chyba2, chyba3;
    const TGerberVrstva a = Precti(text, chyba1);
    const TGerberVrstva b = Precti(text, chyba2);
    Over(chyba1 == chyba2 && Stejne(a, b), "the same bytes read twice differ");
    // CR LF line ends: the same statements on the same lines (a lone CR already stands alone).
    if (text.find('\r') == std::string_view::npos) {
        std::string crlf;
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        const TGerberVrstva c = Precti(crlf, chyba3);
        Over(chyba1 == chyba3 && Stejne(a, c), "CR LF line ends read differently");
    }
    JeObsahGerber(text);
    if (!chyba1.isEmpty()) {
        Over(chyba1.startsWith(QStringLiteral("Soubor nelze načíst jako Gerber")),
             "an error without its lead");
        return 0;
    }
    for (std::size_t i = 0; i < a.Objekty.size(); ++i) {
        const TGerberObjekt& o = a.Objekty[i];
        if (o.Druh == TDruhObjektu::Oblast)
            Over(o.Oblast >= 0 && std::size_t(o.Oblast) < a.Oblasti.size(), "a region without its contour");
        else
            Over(o.Clona >= 0 && std::size_t(o.Clona) < a.Clony.size(), "an object without its aperture");
        if (o.Tmavy) Over(Obsahuje(a.Ramecek, o.Ramecek), "an object outside the layer's box");
        if (i < 64) {
            for (const TPrimitiv& p : PrimitivyObjektu(a, o))
                if (p.Pridava && o.Druh != TDruhObjektu::Tah) {
                    // A flash's or region's primitives lie in its box (arcs widened by the rounding).
                    TRamecek r = RamecekPrimitivu(p);
                    if (!r.Prazdny()) r = {r.MinX + 2, r.MinY + 2, r.MaxX - 2, r.MaxY - 2};
                    if (r.MinX <= r.MaxX && r.MinY <= r.MaxY)
                        Over(Obsahuje(o.Ramecek, r), "a primitive outside its object's box");
                }
            ObrysObjektu(a, o, kDelkaNaMm / 1000);
        }
    }
    if (a.Objekty.empty() || a.Objekty.size() > 2000) return 0;
    // Holes at the objects' points and a little beside them, of two drills.
    std::vector<std::int32_t> X{0}, Y{0};
    std::vector<std::uint8_t> T{0};
    for (std::size_t i = 0; i < a.Objekty.size() && X.size() <= 64; ++i)
        for (TDelka posun : {TDelka(0), kDelkaNaMm / 3}) {
            std::int32_t x = 0, y = 0;
            if (!BodDoTabulky({a.Objekty[i].Poloha.X + posun, a.Objekty[i].Poloha.Y}, x, y)) continue;
            X.push_back(x), Y.push_back(y), T.push_back(std::uint8_t(1 + i % 2));
        }
    TDataKontrolyMedi kontrola;
    kontrola.X = X.data(), kontrola.Y = Y.data(), kontrola.T = T.data(), kontrola.Pocet = int(X.size()) - 1;
    kontrola.PrumerMm[1] = 0.8, kontrola.MaPrumer[1] = true;
    kontrola.Vrstvy = {&a};
    TVysledekMedi r, d;
    KontrolaMedi(kontrola, r);
    KontrolaMediDoslovne(kontrola, d);
    Over(r.Nalezy.size() == d.Nalezy.size() && r.Vad == d.Vad && r.NaPloskach == d.NaPloskach,
         "the indexed copper check and the literal one differ");
    for (std::size_t i = 0; i < r.Nalezy.size(); ++i) {
        const TNalezMedi &x = r.Nalezy[i], &y = d.Nalezy[i];
        Over(x.Druh == y.Druh && x.Otvor == y.Otvor && x.Objekt == y.Objekt &&
                 (x.MezikruziMm == y.MezikruziMm ||
                  (x.MezikruziMm != x.MezikruziMm && y.MezikruziMm != y.MezikruziMm)),
             "the indexed copper check and the literal one give different rows");
    }
    return 0;
}
