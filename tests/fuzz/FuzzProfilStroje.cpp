// The machine profile's INI reader on a file of any bytes: it never fails but with a message, it
// gives the same result read twice, a profile it takes is sound, and the file written from that
// profile reads back to the same values; a refusal leaves the profile as it was.
#include "ProfilStroje.h"
#include "Reference.h"

#include <QByteArray>
#include <QString>

#include <string>

namespace {
// A profile unlike the defaults, so that a key the file leaves out shows whether it was kept.
TProfilStroje Vychozi() {
    TProfilStroje p;
    p.RychlostX = 1234.5;
    p.ZrychleniY = 77;
    p.SoucasnyPohyb = false;
    p.CasVymeny = 12;
    return p;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    TProfilStroje prvni = Vychozi(), druhy = Vychozi();
    QString chyba1, chyba2;
    const bool ok1 = ProfilZIni(text, prvni, chyba1);
    const bool ok2 = ProfilZIni(text, druhy, chyba2);
    Over(ok1 == ok2 && chyba1 == chyba2 && prvni == druhy, "the same file read twice differs");
    if (!ok1) {
        Over(!chyba1.isEmpty(), "a refusal without a message");
        Over(prvni == Vychozi(), "a refused file changed the profile");
        return 0;
    }
    Over(chyba1.isEmpty(), "a message on success: " + chyba1.toStdString());
    const auto spatne = ChybaProfilu(prvni);
    Over(!spatne, "an unusable profile was taken: " + spatne.value_or(QString()).toStdString());

    // Written and read back, from the defaults: every value as it was.
    const QByteArray zapsany = ProfilDoIni(prvni);
    TProfilStroje zpet;
    QString chyba3;
    Over(ProfilZIni(zapsany, zpet, chyba3), "the written profile is refused: " + chyba3.toStdString());
    Over(zpet == prvni, "the written profile reads back to other values:\n" + zapsany.toStdString());
    return 0;
}
