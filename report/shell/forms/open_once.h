#pragma once
// Viewers that exist at most once: a form of the class is created unless one is open (owned by
// the application, it frees itself when closed), then captioned, shown and raised.
#include <string>
#include <typeinfo>

#include "platform/ui/application.h"
#include "platform/ui/form.h"

namespace dexa {

// The open form of exactly that class (not of one derived from it); nullptr when none is.
template <class Form>
Form* OtevrenyFormular() {
    for (ui::TForm* f : ui::Components())
        if (typeid(*f) == typeid(Form)) return static_cast<Form*>(f);
    return nullptr;
}

// The open form of the class, else a new one; not shown yet.
template <class Form>
Form* ZalozJednou() {
    Form* f = OtevrenyFormular<Form>();
    return f ? f : ui::CreateForm<Form>();
}

// Captions, shows and raises the form.
inline void UkazOkno(ui::TForm& Okno, const std::string& Caption) {
    Okno.SetCaption(Caption);
    Okno.Show();
    Okno.raise();
}

template <class Form>
Form* OtevriJednou(const std::string& Caption) {
    Form* f = ZalozJednou<Form>();
    UkazOkno(*f, Caption);
    return f;
}

}  // namespace dexa
