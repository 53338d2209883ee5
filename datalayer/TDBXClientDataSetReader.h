#pragma once

class TDBXReader;
class TQZDataSet;

// The copy of a reader into an in-memory dataset that keeps the rows past the
// module's next statement.
class TDBXClientDataSetReader
{
public:
    // pDestino gets one field per column, typed from the column's declared type
    // (integers, decimals as floats, texts, dates and times, blobs), and every row
    // from the reader's position on; what it held before is replaced. Raises EQZError
    // when the reader is no longer valid or a fetch fails.
    static void CopyReaderToClientDataSet(TDBXReader &pOrigen, TQZDataSet &pDestino);
};
