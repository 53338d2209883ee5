#pragma once
#include <functional>

class TfrmModServicioPrincipal;

// The program Oxtil: settings beside the program, a staged update, the style module, the
// window and its message loop; returns the exit code. pAlMostrar runs once the window
// is shown.
int EjecutaOxtil(int argc, char **argv, const std::function<void(TfrmModServicioPrincipal &)> &pAlMostrar = {});
