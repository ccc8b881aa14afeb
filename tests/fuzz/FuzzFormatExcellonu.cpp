// The format decision on any bytes: no crash or sanitizer report; the chosen reading reads again
// to the same holes with the format it reports; a guess is the first of its readings, and every
// reading keeps to the units the comments name where the file states none; a format given stands
// for exactly what the reader's assumption stands for.
#include "Excellon.h"
#include "Reference.h"
#include "Zaklad.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 4096) return 0;
    // The first byte chooses a format to give, the rest is the file.
    const std::uint8_t volba = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const TFormatZKomentaru komentare = FormatZKomentaru(text);
    if (komentare.Cislice)
        Over(komentare.Cislice->first >= 0 && komentare.Cislice->second >= 0 &&
                 komentare.Cislice->first + komentare.Cislice->second > 0,
             "digits from comments out of range");

    TRozhodnutiFormatu r;
    try {
        r = RozhodniFormat(text);
    } catch (const EConvertError&) {
        bool i = false;
        try {
            NactiExcellon(text);
        } catch (const EConvertError&) {
            i = true;
        }
        Over(i, "the decision fails on a file the reader reads");
        return 0;
    }
    const TExcellonData znovu = NactiExcellon(text, true, &r.Data.Format);
    Over(znovu.X == r.Data.X && znovu.Y == r.Data.Y && znovu.T == r.Data.T,
         "the chosen format reads again to other holes");
    Over(r.Puvod != TPuvodFormatu::Zadan, "a format given where none was");
    if (r.Puvod == TPuvodFormatu::Odhadnut) {
        Over(!r.Kandidati.empty() && r.Kandidati[0].Data.X == r.Data.X && r.Kandidati[0].Data.Y == r.Data.Y,
             "a guess that is not the first reading");
        for (std::size_t i = 1; i < r.Kandidati.size(); ++i)
            Over(r.Kandidati[i].Skore <= r.Kandidati[i - 1].Skore, "readings out of order");
    } else {
        Over(r.Kandidati.empty() && r.Nejistota.isEmpty(), "readings or doubts where nothing was guessed");
    }

    const TExcellonFormat zadany{(volba & 1) != 0, (volba & 2) != 0, (volba >> 2) % 7,
                                 std::max(1, (volba >> 5) % 7)};
    // Digits that put a value out of range fail both ways alike.
    QString chybaS, chybaP;
    TRozhodnutiFormatu s;
    TExcellonData p;
    try {
        s = RozhodniFormat(text, &zadany);
    } catch (const EConvertError& e) {
        chybaS = e.Message;
    }
    try {
        p = NactiExcellon(text, true, &zadany);
    } catch (const EConvertError& e) {
        chybaP = e.Message;
    }
    Over(chybaS == chybaP, "a given format fails otherwise than the reader's assumption");
    Over(s.Data.X == p.X && s.Data.Y == p.Y && s.Data.Format == p.Format,
         "a given format reads otherwise than the reader's assumption");
    Over(s.Kandidati.empty() && s.Nejistota.isEmpty(), "readings or doubts with a format given");
    return 0;
}
