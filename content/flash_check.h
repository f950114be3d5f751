#pragma once
// Is a Flash control of at least the required major version installed?

namespace content {

// Creates the control registered as "ShockwaveFlash.ShockwaveFlash", asks
// its version, releases it and compares the major version (the upper 16 bits,
// sign-extended) with `requiredMajor`, signed. False when no control is
// registered or it cannot be created, and also when the version query fails:
// then there is no version to compare, and every caller wants yes or no.
// Nothing is kept between calls. Precondition: COM is initialised.
bool CheckFlashPlugin(int requiredMajor);

}  // namespace content
