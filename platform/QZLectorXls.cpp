// QZLectorXls: reads one XLS or XLT file for the spreadsheet reader, which starts it
// beside the executable and reads the sheets from its standard output.
#include <unistd.h>
#include "LibroCalculo_p.h"

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    return LectorXlsEscribe(argv[1], STDOUT_FILENO);
}
