// Entry points of the plug-in (filled in by the lifecycle work).
extern "C" {
__attribute__((visibility("default"))) void DBSync(void*, const char*) {}
__attribute__((visibility("default"))) void Ex_F_CarcacaPesagem(void*, int) {}
__attribute__((visibility("default"))) void LibExit() {}
}
