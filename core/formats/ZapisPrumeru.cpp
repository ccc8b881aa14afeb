#include "ZapisPrumeru.h"

#include "Editace.h"

#include <QStringList>

#include <charconv>

namespace {
// The tool number of a drill text "T n" as the drill list writes it (decimal, no leading zeros);
// -1 for any other text.
int CisloVrtaku(const std::string& text) {
    if (text.size() < 3 || text.compare(0, 2, "T ") != 0) return -1;
    if (text.size() > 5 || (text[2] == '0' && text.size() > 3)) return -1;
    int n = 0;
    const auto [p, ec] = std::from_chars(text.data() + 2, text.data() + text.size(), n);
    if (ec != std::errc() || p != text.data() + text.size()) return -1;
    return n <= 255 ? n : -1;
}
} // namespace

std::string TextPrumeru(const std::vector<TRadekPrumeru>& radky, std::vector<std::string>& vynechane) {
    vynechane.clear();
    std::string text;
    for (const TRadekPrumeru& r : radky) {
        const int n = CisloVrtaku(r.Vrtak);
        if (n < 0 || r.Mm.empty()) continue;
        const std::string mm = CisloNaTextUtf8(5, TextNaCislo(r.Mm));
        // The reader takes two digits of the tool number and a diameter of digits and points only.
        if (n > 99 || mm[0] == '-') {
            vynechane.push_back(r.Vrtak);
            continue;
        }
        text += 'T';
        text += char('0' + n / 10);
        text += char('0' + n % 10);
        text += ' ';
        text += mm;
        text += " mm\r\n";
    }
    return text;
}

QString TextVynechanychVrtaku(const std::vector<std::string>& vynechane) {
    QStringList vrtaky;
    for (const std::string& v : vynechane)
        vrtaky << QString::fromStdString(v);
    return QStringLiteral("Soubor průměrů vrtáků nemůže obsahovat vrták s trojmístným číslem ani "
                          "záporný průměr; vynechány jsou vrtáky %1.")
        .arg(vrtaky.join(QStringLiteral(", ")));
}
