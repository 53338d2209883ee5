// Oxtil: the update service of external sources.
#include "ProgramaOxtil.h"

int main(int argc, char **argv)
{
    return EjecutaOxtil(argc, argv);
}
