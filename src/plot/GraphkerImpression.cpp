#include "plot/Graphker.h"

#include <QPrinter>

std::function<bool(const QString&)> Tgraphe::ConfirmeImpression;
std::function<void(const QString&)> Tgraphe::AvertitImpression;

void Tgraphe::Imprime() {}
bool Tgraphe::Imprime(QPrinter&) {
    return false;
}
