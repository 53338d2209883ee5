#pragma once
#include <QtGlobal>

// The integrity check of a previous-generation database before it is migrated.
// Each text is a length byte followed by at most 255 Windows-1252 bytes. The buffer
// receives a short reason (NUL-terminated, at most pintLargo bytes). Non-zero when
// the database passes.
extern "C" Q_DECL_EXPORT quint8 Verif_Integral(qint32 pintProveedor, const quint8 *Provider, const quint8 *Data_Source,
                                               const quint8 *User_ID, const quint8 *Password,
                                               const quint8 *Ini_Catalog, char *pBuffer, qint32 pintLargo);
