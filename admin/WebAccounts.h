#pragma once
// What the web-account window needs besides its own queries: the stored form of the default
// password (df_pwd row 1), and the installation's settings for the reset message and the slips.
#include <QString>

namespace webaccounts {

// The bcrypt hash of the default password, df_pwd.df_password of row 1. Throws kit::Error when
// the row is missing or empty: comparing with or copying an empty hash would be wrong.
QString defaultHash();

// The default password as the installation names it (shown after a reset, printed on the slips).
QString defaultPassword();

} // namespace webaccounts
