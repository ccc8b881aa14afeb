// Changing the program's settings file (the profiles, the rack the windows keep) so that nothing in
// it is lost: Qt's own save reports no write that fails when its buffer is flushed and would leave
// a cut file behind, so the change is made on a copy, checked, and written by the safe routine.
#pragma once

#include <QString>

#include <functional>

class QSettings;

// Under the file's lock: reads the settings file of `nastaveni` as it is now on disk into a copy,
// lets `zmena` read and change the copy (its non-empty result refuses the change and is returned),
// checks that the copy's file reads back as the values set, and replaces the settings file with it.
// Empty on success; otherwise the Czech text of an error box, the file left as it was. `nastaveni`
// itself must carry no unsynced changes; it sees the new values afterwards.
QString ZmenNastaveni(QSettings& nastaveni, const std::function<QString(QSettings& kopie)>& zmena);
