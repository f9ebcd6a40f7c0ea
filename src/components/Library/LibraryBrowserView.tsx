// The library page of the start screen: the palette over the user's library, opening a type on
// its own page above the list. The list stays mounted underneath, hidden and inert, so its
// filters and scroll position are there when the user comes back.
import type { ComponentType } from 'react';
import { translate } from '../../i18n';
import type { DeviceType } from '../../library/types';
import { LibraryPalette, type LibraryPaletteProps } from './LibraryPalette';

export type TypeDrawingView = 'front' | 'top';

/** The device type open on the page, reported up to the start screen that guards leaving it. */
export interface LibraryTypeEditor {
  typeId: string;
  dirty: boolean;
  /** The face drawing open full screen for the type, if any. */
  drawing: TypeDrawingView | null;
}

export interface LibraryTypePageProps {
  typeId: string;
  onBack: () => void;
  onSaved: (typeId: string) => void;
  onDirtyChange: (dirty: boolean) => void;
  onOpenDrawing: (view: TypeDrawingView) => void;
  onCloseDrawing: () => void;
  drawing: TypeDrawingView | null;
}

export interface LibraryBrowserViewProps {
  editor: LibraryTypeEditor | null;
  onOpenType: (typeId: string) => void;
  onEditorBack: () => void;
  onEditorSaved: (typeId: string) => void;
  onEditorDirtyChange: (dirty: boolean) => void;
  onOpenDrawing: (view: TypeDrawingView) => void;
  onCloseDrawing: () => void;
  /** The device type page; without it cards open nothing. */
  TypePage?: ComponentType<LibraryTypePageProps>;
  /** The new-device form and the backup the palette offers. */
  renderNewDeviceForm?: LibraryPaletteProps['renderNewDeviceForm'];
  backup?: LibraryPaletteProps['backup'];
}

// The page has no project to add to.
const addNothing = (_type: DeviceType) => undefined;

export function LibraryBrowserView(props: LibraryBrowserViewProps) {
  const { editor, TypePage } = props;
  const covered = editor !== null && TypePage !== undefined;
  return (
    <div className="library-page" data-view="library">
      <div className="library-page__body">
        <div className={covered ? 'library-page__list library-page__list--covered' : 'library-page__list'} inert={covered} aria-hidden={covered || undefined} data-role="library-page-list">
          <h1 className="library-page__heading">{translate('Libreria dispositivi')}</h1>
          <p className="library-page__line">{translate('Sfoglia, cerca e crea dispositivi — condivisa tra tutti i tuoi progetti. Clicca un dispositivo per aprirlo.')}</p>
          <LibraryPalette
            cardTitle={translate('Clicca per aprire e modificare il dispositivo')}
            onAdd={addNothing}
            onOpen={(type) => TypePage && props.onOpenType(type.id)}
            renderNewDeviceForm={props.renderNewDeviceForm}
            backup={props.backup}
          />
        </div>
        {covered && (
          <div className="library-page__type" data-role="library-type-page">
            <TypePage
              typeId={editor.typeId}
              drawing={editor.drawing}
              onBack={props.onEditorBack}
              onSaved={props.onEditorSaved}
              onDirtyChange={props.onEditorDirtyChange}
              onOpenDrawing={props.onOpenDrawing}
              onCloseDrawing={props.onCloseDrawing}
            />
          </div>
        )}
      </div>
    </div>
  );
}
