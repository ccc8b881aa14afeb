// Qt's own texts in Czech: the file and colour dialogs, the message boxes' buttons and the file
// errors that Qt words itself, as the rest of the program speaks.
#pragma once

// Installs Qt's Czech translations (qtbase_cs from the translations Qt was installed with) into
// the running application, whatever the user's locale: the program's own texts are Czech always.
// False when the translations are not installed; Qt then keeps its English texts.
bool NactiCeskePrekladyQt();
