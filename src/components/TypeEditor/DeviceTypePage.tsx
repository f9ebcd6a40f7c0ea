// The page of one library type, opened from the library page: the whole type form over a draft.
// Nothing reaches the shared library until "Salva", which merges ports three ways with what the
// library holds by then, checks prepared copies again and reads the saved values back.
import { useEffect, useMemo, useState } from 'react';
import { translate } from '../../i18n';
import { getDeviceType, isBaseType } from '../../library/deviceTypes';
import { useCustomTypes, useLibraryVersion } from '../../library/libraryEntries';
import { useLibraryScope } from '../../library/images/useLibraryImage';
import type { DeviceType, Port } from '../../library/types';
import { saveDeviceTypeDraft } from '../../typeEditor/saveTypeDraft';
import type { CopyIntent } from '../../typeEditor/typeCopy';
import { draftChanges, shownType, validateTypeDraft, type TypeDraft } from '../../typeEditor/typeDraft';
import type { LibraryTypePageProps } from '../Library/LibraryBrowserView';
import { paletteTypes } from '../Library/paletteModel';
import { LibraryTypeDrawingEditor } from './LibraryTypeDrawingEditor';
import { TypeEditor } from './TypeEditor';

interface PageState {
  draft: TypeDraft;
  portsBase: Port[] | null;
  copyIntents: CopyIntent[];
  errors: string[];
  saving: boolean;
}

const EMPTY: PageState = { draft: {}, portsBase: null, copyIntents: [], errors: [], saving: false };
const deepCopy = <T,>(value: T): T => JSON.parse(JSON.stringify(value)) as T;

/** While the draft holds changes the web view asks before the page is left or reloaded. */
function useLeavePrompt(dirty: boolean): void {
  useEffect(() => {
    if (!dirty) return;
    const onBeforeUnload = (event: BeforeUnloadEvent) => {
      event.preventDefault();
      event.returnValue = '';
    };
    window.addEventListener('beforeunload', onBeforeUnload);
    return () => window.removeEventListener('beforeunload', onBeforeUnload);
  }, [dirty]);
}

export function DeviceTypePage({ typeId, onBack, onSaved, onDirtyChange, onOpenDrawing, onCloseDrawing, drawing }: LibraryTypePageProps) {
  useLibraryVersion();
  const customTypes = useCustomTypes();
  const scope = useLibraryScope();
  const [state, setState] = useState<PageState>(EMPTY);
  const live = getDeviceType(typeId);
  const missing = !!live.unresolved;
  const changes = useMemo(() => (missing ? {} : draftChanges(live, state.draft)), [live, state.draft, missing]);
  const dirty = Object.keys(changes).length > 0;

  useLeavePrompt(dirty);
  useEffect(() => {
    onDirtyChange(dirty);
  }, [dirty, onDirtyChange]);
  // Closing the page reports it clean: the host stops guarding a page that is no longer there.
  useEffect(() => () => onDirtyChange(false), [onDirtyChange]);

  if (missing) {
    return (
      <div className="type-page type-page--missing" data-role="device-type-page">
        <p>{translate('Tipo dispositivo non trovato.')}</p>
        <button type="button" className="button" onClick={onBack}>
          {translate('← Libreria dispositivi')}
        </button>
      </div>
    );
  }

  if (drawing) return <LibraryTypeDrawingEditor typeId={typeId} view={drawing} onClose={onCloseDrawing} />;

  const shown = shownType(live, state.draft);
  const isCustom = !isBaseType(typeId);
  const allTypes = paletteTypes(customTypes);

  const updateType = (patch: Partial<DeviceType>) =>
    setState((current) => {
      // The ports the draft started from: the base of the three-way merge at save time.
      const portsBase = 'ports' in patch && current.portsBase === null ? deepCopy(shownType(getDeviceType(typeId), current.draft).ports ?? []) : current.portsBase;
      return { ...current, errors: [], portsBase, draft: { ...current.draft, ...patch } };
    });

  const save = async () => {
    if (!dirty) {
      onSaved(typeId);
      return;
    }
    const errors = validateTypeDraft(shown, allTypes);
    if (errors.length) {
      setState((current) => ({ ...current, errors }));
      return;
    }
    const changed = Object.keys(changes);
    const intents = state.copyIntents.filter((intent) => Object.keys(intent.sourceFields).some((field) => changed.includes(field)));
    setState((current) => ({ ...current, saving: true }));
    const result = await saveDeviceTypeDraft(typeId, changes, { copyIntents: intents, portsBase: state.portsBase });
    if (!result.ok) {
      setState((current) => ({ ...current, saving: false, errors: [result.message], copyIntents: result.copyStale ? [] : current.copyIntents }));
      return;
    }
    setState(EMPTY);
    onDirtyChange(false);
    onSaved(typeId);
  };

  const maker = [live.manufacturer, live.model].filter((part) => typeof part === 'string' && part.trim()).join(' · ');
  const scopeText = scope ? (scope.startsWith('org:') ? translate('libreria dell’organizzazione') : translate('libreria personale')) : null;
  return (
    <div className="type-page" data-role="device-type-page">
      <header className="type-page__header">
        <button type="button" className="button" onClick={onBack}>
          {translate('← Libreria dispositivi')}
        </button>
        <div className="type-page__title">
          {maker && <p className="type-page__maker">{maker}</p>}
          <h1>{shown.name}</h1>
          <p className="type-page__kind">
            {isCustom ? translate('Dispositivo personalizzato') : translate('Dispositivo di catalogo')}
            {scopeText && ` · ${scopeText}`}
            {dirty && (
              <span className="type-page__dirty" data-role="unsaved-marker">
                {' '}
                {translate('● Modifiche non salvate')}
              </span>
            )}
          </p>
        </div>
        <button type="button" className="button" onClick={onBack}>
          {translate('Annulla')}
        </button>
        <button type="button" className="button button--primary" disabled={state.saving} onClick={() => void save()}>
          {translate('Salva')}
        </button>
      </header>
      {state.errors.length > 0 && (
        <ul className="type-page__errors" role="alert" data-role="type-page-errors">
          {state.errors.map((error) => (
            <li key={error}>{error}</li>
          ))}
        </ul>
      )}
      <div className="type-page__body">
        <TypeEditor
          typeId={typeId}
          type={shown}
          isCustom={isCustom}
          updateType={updateType}
          allTypes={allTypes}
          onOpenDrawingEditor={onOpenDrawing}
          project={null}
          canonicalActionsLocked={dirty}
          layout="page"
          onCopyPrepared={(intent) => setState((current) => ({ ...current, copyIntents: [...current.copyIntents, intent] }))}
        />
      </div>
    </div>
  );
}
