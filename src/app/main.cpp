/*
 * Runs the program from start-up to shut-down, keeping the two global pointers set until
 * FormDestroy has returned.
 */
#include "app/TForm1.h"
#include "platform/TApplication.h"

int main()
{
    using namespace vosk;
    TApplication application;
    application.Title = "Vosk Adrift";
    Application = &application;

    // Declared after the application, so the form is destroyed first, on the failed start too.
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->FormCreate();
    if (!form->Created())
        return 1;

    application.SetForm(form.get(), &form->Device);
    application.SetFrameTimer(&form->Timer);
    application.AddTimer(&form->Timer1);
    application.Run();

    form->FormDestroy();
    Form1 = nullptr;
    Application = nullptr;
    return 0;
}
