#pragma once
// The one process-wide instance of a platform service that windows reach without being handed
// it (the desktop, the hook library, the dialog presenter). The program installs the real ones
// at start-up, a test its fakes; installing is scoped, and the previous one returns at the end.
// UI thread only; installations nest (the last installed ends first).
namespace tv {

template <class Service>
class InstalledService {
public:
    explicit InstalledService(Service& service) : previous_(slot()) { slot() = &service; }
    ~InstalledService() { slot() = previous_; }
    InstalledService(const InstalledService&) = delete;
    InstalledService& operator=(const InstalledService&) = delete;

    // The installed instance, or null when none is.
    static Service* get() { return slot(); }

private:
    static Service*& slot() {
        static Service* installed = nullptr;
        return installed;
    }
    Service* previous_;
};

} // namespace tv
