#pragma once
// A progress window kept from where it is shown to every way out of the work it follows: it
// ends once, when the work says so or when it is left early.
template <class Conversation> class ProgressHeld {
public:
    explicit ProgressHeld(Conversation& conversation) : conversation_(conversation) { }
    ~ProgressHeld() { End(); }
    ProgressHeld(const ProgressHeld&) = delete;
    ProgressHeld& operator=(const ProgressHeld&) = delete;

    void Show(int maximum)
    {
        conversation_.ShowProgress(maximum);
        shown_ = true;
    }
    bool Shown() const { return shown_; }
    void End()
    {
        if (shown_)
            conversation_.EndProgress();
        shown_ = false;
    }

private:
    Conversation& conversation_;
    bool shown_ = false;
};
