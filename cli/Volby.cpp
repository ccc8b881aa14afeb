/*
 * Turns a subcommand's arguments into positionals and option values by looking each option up in
 * that subcommand's table, and builds the help text from the same table. Parsing is one
 * left-to-right pass that remembers the first option error but carries on, so a later help request
 * still wins. The number of positionals is checked only after the pass, once no option error
 * remains.
 */
#include "Volby.h"

namespace {
// Callers search by one form and leave the other empty or null. The guards keep such a blank key
// from matching a row that has no short form. The pointer refers into prikaz.Volby, so it lasts
// only as long as that table is unchanged.
const TVolba* Najdi(const TPopisPrikazu& prikaz, const QString& dlouha, QChar kratka) {
    for (const TVolba& v : prikaz.Volby)
        if ((!dlouha.isEmpty() && v.Dlouha == dlouha) || (!kratka.isNull() && v.Kratka == kratka)) return &v;
    return nullptr;
}

QString Uvozovky(const QString& s) {
    return QStringLiteral("„") + s + QStringLiteral("“");
}
} // namespace

QString RozeberArgumenty(const TPopisPrikazu& prikaz, const QStringList& argumenty, TArgumenty& vysledek,
                         bool& napoveda) {
    napoveda = false;
    vysledek = {};
    bool jenPozicni = false;
    QString chyba;
    for (qsizetype i = 0; i < argumenty.size(); ++i) {
        const QString& a = argumenty[i];
        if (jenPozicni || a == QLatin1String("-") || !a.startsWith(QLatin1Char('-'))) {
            vysledek.Pozicni << a;
            continue;
        }
        if (a == QLatin1String("--")) {
            jenPozicni = true;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            napoveda = true;
            // Returns success even if an error was already noted, with vysledek only partly
            // filled, so callers must test napoveda first.
            return {};
        }
        const bool dlouha = a.startsWith(QLatin1String("--"));
        QString jmeno, hodnota;
        bool maHodnotu = false;
        const TVolba* volba = nullptr;
        if (dlouha) {
            const qsizetype rovna = a.indexOf(QLatin1Char('='));
            // For "--gap=0.3" the sign is at index 5, so 5 - 2 = 3 characters give "gap"; without
            // a sign, -1 takes the rest.
            jmeno = a.mid(2, rovna < 0 ? -1 : rovna - 2);
            if (rovna >= 0) {
                hodnota = a.mid(rovna + 1);
                maHodnotu = true;
            }
            volba = Najdi(prikaz, jmeno, QChar());
        } else {
            // a[1] exists because a lone "-" was already taken as a positional.
            volba = Najdi(prikaz, QString(), a[1]);
            if (a.size() > 2) {
                hodnota = a.mid(2);
                maHodnotu = true;
            }
        }
        if (!volba) {
            if (chyba.isEmpty())
                chyba = QStringLiteral("Neznámá volba %1 příkazu %2.")
                            .arg(Uvozovky(dlouha ? QStringLiteral("--") + jmeno : a.left(2)), prikaz.Jmeno);
            continue;
        }
        const QString nazev = QStringLiteral("--") + volba->Dlouha;
        if (volba->Hodnota.isEmpty()) {
            // Switches cannot be bundled: "-ab" with switch a is reported whole as unknown.
            if (maHodnotu && chyba.isEmpty())
                chyba = dlouha
                            ? QStringLiteral("Volba %1 nemá žádnou hodnotu.").arg(Uvozovky(nazev))
                            : QStringLiteral("Neznámá volba %1 příkazu %2.").arg(Uvozovky(a), prikaz.Jmeno);
            vysledek.Volby.insert(volba->Dlouha, QString());
            continue;
        }
        if (!maHodnotu) {
            if (i + 1 >= argumenty.size()) {
                if (chyba.isEmpty())
                    chyba =
                        QStringLiteral("Volba %1 vyžaduje hodnotu %2.").arg(Uvozovky(nazev), volba->Hodnota);
                continue;
            }
            // The next argument is taken whatever it looks like, so "--gap -0.3" works and
            // "--help" here would be a value.
            hodnota = argumenty[++i];
        }
        vysledek.Volby.insert(volba->Dlouha, hodnota);
        vysledek.Opakovane[volba->Dlouha].append(hodnota);
    }
    if (!chyba.isEmpty()) return chyba;
    // With one of two positionals given, index 1 names the first one missing.
    if (vysledek.Pozicni.size() < prikaz.Pozicni.size())
        return QStringLiteral("Příkaz %1: chybí %2.")
            .arg(prikaz.Jmeno, prikaz.Pozicni[vysledek.Pozicni.size()]);
    if (vysledek.Pozicni.size() > prikaz.Pozicni.size())
        return QStringLiteral("Příkaz %1: nadbytečný argument %2.")
            .arg(prikaz.Jmeno, Uvozovky(vysledek.Pozicni[prikaz.Pozicni.size()]));
    return {};
}

QString NapovedaPrikazu(const QString& program, const TPopisPrikazu& prikaz) {
    QString text = QStringLiteral("Použití: %1 %2 %3\n\n%4\n\nVolby:\n")
                       .arg(program, prikaz.Jmeno, prikaz.Pouziti, prikaz.Popis);
    std::vector<std::pair<QString, QString>> radky;
    for (const TVolba& v : prikaz.Volby) {
        // Four spaces match the width of "-o, ", keeping the long names aligned.
        QString vlevo = v.Kratka.isNull() ? QStringLiteral("    ") : QStringLiteral("-%1, ").arg(v.Kratka);
        vlevo += QStringLiteral("--") + v.Dlouha;
        if (!v.Hodnota.isEmpty()) vlevo += QLatin1Char(' ') + v.Hodnota;
        radky.emplace_back(vlevo, v.Popis);
    }
    radky.emplace_back(QStringLiteral("-h, --help"), QStringLiteral("tato nápověda"));
    qsizetype sirka = 0;
    for (const auto& r : radky)
        sirka = std::max(sirka, r.first.size());
    for (const auto& r : radky)
        text += QStringLiteral("  ") + r.first.leftJustified(sirka + 2) + r.second + QLatin1Char('\n');
    return text;
}
