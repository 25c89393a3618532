/*
 * Gives the page sources of the open net document, or null when OpenNetDocument returns none.
 */
#include "pages/PageServices.h"

#include "netdoc/CNetDoc.h"

namespace corvane {

const PageSources* PageServices::GetNetPageSources()
{
    const CNetDoc* net = OpenNetDocument();
    return net != nullptr ? &net->GetPageSources() : nullptr;
}

}  // namespace corvane
