#pragma once

namespace App {

// The exit code of a run whose console output may have been lost: when
// writing to standard output failed (a full disk, a closed descriptor), the
// results the user relies on never arrived, so the run fails with -2 and a
// line on standard error says why (where that fails too, the code alone
// tells). Otherwise exitCode itself.
int exitCodeAfterOutput(int exitCode);

}  // namespace App
