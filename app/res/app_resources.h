#pragma once

// The program's resources as C++ data: dialog template 102 (the main dialog), strings 101 and 103,
// accelerator table 129 and icon 128. Registering them again replaces them with the same data.

void RegisterAppResources();
