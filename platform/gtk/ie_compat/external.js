// window.external, the host's object: pages offered to add themselves to
// the favourites or a search provider, or asked whether one was there.
// Here each method does nothing and answers as a host that had none, so
// that such a page goes on.
(function (ie) {
  'use strict';

  var external = {};
  [
    'AddFavorite',
    'AddChannel',
    'AddDesktopComponent',
    'AddSearchProvider',
    'AddService',
    'AutoCompleteSaveForm',
    'AutoScan',
    'ImportExportFavorites',
    'NavigateAndFind',
    'ShowBrowserUI',
    'AddToFavoritesBar',
  ].forEach(function (name) {
    ie.define(external, name, { value: function () {}, writable: true });
  });
  ['IsSearchProviderInstalled', 'IsSubscribed', 'IsServiceInstalled'].forEach(function (name) {
    ie.define(external, name, {
      value: function () {
        return 0;
      },
      writable: true,
    });
  });
  ie.define(external, 'menuArguments', { value: null, writable: true });
  ie.define(window, 'external', { value: external, writable: true });
});
