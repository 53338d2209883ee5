#pragma once
#include "TmodAceptaCancela.h"

class QTextBrowser;

// The data-integrity warning of an old database: Accept goes on, Cancel leaves. Created with
// the general text; the migration run puts its own text and captions (PreparaMigracion).
class TfrmModLicenciaV2 : public TfrmModDialAceptaCancela
{
    Q_OBJECT
public:
    explicit TfrmModLicenciaV2(QWidget *pPropietario = nullptr);

    QTextBrowser *txtTexto;

    // "Migrar solo catálogos" / "Omitir base de datos" and the run's text.
    void PreparaMigracion();
    // The maker's support page (installation setting Migracion/PaginaSoporte), as a link of the text.
    static QString PaginaSoporte();
    // Opens a web address; false for anything else.
    static bool AbreLiga(const QUrl &pUrl);

protected:
    void AsignaTextos() override;

private:
    // The heading and the first paragraph, common to both texts.
    QString Problema() const;
    bool FbolMigracion = false;
};
