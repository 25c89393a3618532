#pragma once

#include "app/ProgramPageServices.h"

#include <memory>

namespace corvane {

class CCorvaneApp;
class DocTemplate;
class EditorEnvironment;

// The real-time trending window as the shell puts it together: the page
// services over the application object and the template that makes its
// document, its frame with the palette of display objects and its view.
class TrendingAssembly {
public:
    TrendingAssembly(CCorvaneApp& app, EditorEnvironment& environment);
    ~TrendingAssembly();
    TrendingAssembly(const TrendingAssembly&) = delete;
    TrendingAssembly& operator=(const TrendingAssembly&) = delete;

    std::unique_ptr<DocTemplate> MakeTemplate();
    ProgramPageServices& Services() { return services_; }

private:
    EditorEnvironment& environment_;
    ProgramPageServices services_;
};

}  // namespace corvane
