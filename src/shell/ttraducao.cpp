#include "shell/ttraducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

TTraducao::TTraducao() : fTradutor(std::make_unique<QTranslator>())
{
    fCarregada = fTradutor->load(QString::fromLatin1(arquivo), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                 && QCoreApplication::installTranslator(fTradutor.get());
}

TTraducao::~TTraducao()
{
    if (fCarregada)
        QCoreApplication::removeTranslator(fTradutor.get());
}
