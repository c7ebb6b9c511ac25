// The desktop runtime over GTK 3 and WebKitGTK 4.1.
#pragma once

#include <memory>

#include "lib/app.hpp"

namespace brenvaldo::desktop {

struct Desktop;

class GtkRuntime : public DesktopRuntime {
 public:
  explicit GtkRuntime(bool automation);
  ~GtkRuntime() override;
  Status build(const AppAssembly& assembly, const AppContext& context) override;
  int run() override;

 private:
  std::unique_ptr<Desktop> desktop_;
};

}  // namespace brenvaldo::desktop
