// The loadable plug-in library. Everything it exports (qt_plugin_instance,
// qt_plugin_query_metadata, the resources registered at load) comes from the
// uaserver_plugin library, which the module links whole.
