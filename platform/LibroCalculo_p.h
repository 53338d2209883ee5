#pragma once

// The reader program's side of XLS and XLT files: reads pstrRuta with freexl and writes
// its code and sheets to pintFd in the form LeeXls reads. Returns the exit code (0 once
// everything was written).
int LectorXlsEscribe(const char *pstrRuta, int pintFd);
