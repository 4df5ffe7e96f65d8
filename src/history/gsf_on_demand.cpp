// libgsf (GLib) first: its headers must not see Qt's keyword macros.
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>

#include <dlfcn.h>

// The compound-file writer (xls_writer.cpp) is the program's only user of libgsf, and libgsf
// brings GObject, GIO, libxml2 and half a dozen more libraries with it. Linked to the program,
// they were all loaded, relocated and paged in at every start, for an export most runs never
// make. So nothing links libgsf: the few functions the writer calls are defined here, each
// forwarding to the library, which is loaded the first time one of them is called.
//
// Should the library not load, the functions stand for a sink that takes nothing: no stream is
// made, every write and close fails, and the error says why. The writer then reports a failed
// export instead of crashing.
//
// The definitions are hidden: they serve this program's own calls and are never offered to
// libraries loaded later (libgsf's calls to itself stay inside libgsf).

#define WEXO_GSF_LOCAL extern "C" __attribute__((visibility("hidden")))

namespace {

void* gsfLibrary()
{
    static void* const handle = dlopen(WEXO_GSF_SONAME, RTLD_LAZY | RTLD_LOCAL);
    return handle;
}

// The library's own definition of `name` (or of a library it depends on, for GObject's calls).
template <typename Function>
Function gsfFunction(const char* name)
{
    void* library = gsfLibrary();
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

#define WEXO_GSF_REAL(name) static const auto real = gsfFunction<decltype(&::name)>(#name)

char unavailableText[] = "无法载入写入 .xls 文件所需的 libgsf 库（" WEXO_GSF_SONAME "）";
const GError unavailable{0, 0, unavailableText};

} // namespace

WEXO_GSF_LOCAL void gsf_init(void)
{
    WEXO_GSF_REAL(gsf_init);
    if (real)
        real();
}

WEXO_GSF_LOCAL GsfOutput* gsf_output_stdio_new_FILE(char const* filename, FILE* file, gboolean keep_open)
{
    WEXO_GSF_REAL(gsf_output_stdio_new_FILE);
    return real ? real(filename, file, keep_open) : nullptr;
}

WEXO_GSF_LOCAL GsfOutfile* gsf_outfile_msole_new(GsfOutput* sink)
{
    WEXO_GSF_REAL(gsf_outfile_msole_new);
    return real && sink ? real(sink) : nullptr;
}

WEXO_GSF_LOCAL GsfOutput* gsf_outfile_new_child(GsfOutfile* outfile, char const* name, gboolean is_dir)
{
    WEXO_GSF_REAL(gsf_outfile_new_child);
    return real && outfile ? real(outfile, name, is_dir) : nullptr;
}

WEXO_GSF_LOCAL gboolean gsf_output_write(GsfOutput* output, size_t num_bytes, guint8 const* data)
{
    WEXO_GSF_REAL(gsf_output_write);
    return real && output ? real(output, num_bytes, data) : FALSE;
}

WEXO_GSF_LOCAL gboolean gsf_output_close(GsfOutput* output)
{
    WEXO_GSF_REAL(gsf_output_close);
    return real && output ? real(output) : FALSE;
}

WEXO_GSF_LOCAL gboolean gsf_output_is_closed(GsfOutput const* output)
{
    WEXO_GSF_REAL(gsf_output_is_closed);
    return real && output ? real(output) : TRUE;
}

WEXO_GSF_LOCAL GError const* gsf_output_error(GsfOutput const* output)
{
    WEXO_GSF_REAL(gsf_output_error);
    return real && output ? real(output) : &unavailable;
}

WEXO_GSF_LOCAL GType gsf_output_get_type(void)
{
    WEXO_GSF_REAL(gsf_output_get_type);
    return real ? real() : 0;
}

WEXO_GSF_LOCAL GTypeInstance* g_type_check_instance_cast(GTypeInstance* instance, GType iface_type)
{
    WEXO_GSF_REAL(g_type_check_instance_cast);
    return real && instance ? real(instance, iface_type) : instance;
}

WEXO_GSF_LOCAL void g_object_unref(gpointer object)
{
    WEXO_GSF_REAL(g_object_unref);
    if (real && object)
        real(object);
}
