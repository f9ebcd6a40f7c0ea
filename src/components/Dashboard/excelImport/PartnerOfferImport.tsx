// The organization page's import of a partner offer: a new project built with the organization's
// library, saved to the cloud in the organization, then opened. A failed cloud save keeps the local
// project and says where to find it. Only an organization of the partner offers it, and only to
// those who manage the organization.
import { useEffect, useRef, useState } from 'react';
import { translate } from '../../../i18n';
import { ExcelImportDialog } from './ExcelImportDialog';
import type { ImportLibrary } from './importLibrary';
import type { CatalogEntry } from './importPlan';
import { isBrelvonOrganization } from './organizationImporters';

export interface PartnerOfferServices {
  /** The organization's catalogue entries with part numbers. */
  listOrganizationCatalog: (organizationId: string) => Promise<ReadonlyArray<CatalogEntry>>;
  /** The first cloud save of a local project into the organization. */
  saveToOrganization: (request: { localId: string; organizationId: string; name: string }) => Promise<void>;
  /** The local project's name, when it has one. */
  localProjectName: (localId: string) => Promise<string | null>;
  library: ImportLibrary;
}

export interface PartnerOfferImportProps {
  organization: { id: string; name: string };
  /** Whether the user is an owner or an admin of the organization. */
  canManage: boolean;
  userId: string;
  services: PartnerOfferServices;
  /** Reloads the local and the cloud project lists. */
  reloadLists: () => Promise<void>;
  onOpenProject: (localId: string) => void;
}

const withoutFinalStops = (text: string) => text.replace(/\.+$/, '');

export function PartnerOfferImport(props: PartnerOfferImportProps) {
  if (!props.canManage || !isBrelvonOrganization(props.organization)) return null;
  return <PartnerOfferImportSection {...props} />;
}

function PartnerOfferImportSection({ organization, userId, services, reloadLists, onOpenProject }: PartnerOfferImportProps) {
  const [open, setOpen] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const shown = useRef(true);
  useEffect(() => {
    shown.current = true;
    return () => {
      shown.current = false;
    };
  }, []);

  const imported = async (localId: string) => {
    let failure: string | null = null;
    try {
      const name = (await services.localProjectName(localId)) || translate('Progetto importato');
      await services.saveToOrganization({ localId, organizationId: organization.id, name });
    } catch (cause) {
      failure = cause instanceof Error && cause.message ? withoutFinalStops(cause.message) : translate('salvataggio cloud non riuscito');
    }
    await reloadLists().catch(() => undefined);
    if (!shown.current) return;
    setOpen(false);
    if (failure === null) {
      onOpenProject(localId);
      return;
    }
    setError(
      translate(
        'Progetto importato in locale ma non salvato in "{0}": {1}. Lo trovi nell\'elenco Progetti (locali) del menu laterale: usa "Salva nel cloud" per riprovare.',
        [organization.name, failure],
      ),
    );
  };

  return (
    <section className="card" data-role="partner-offer-import">
      <h2 className="card__title">{translate('Importazione')}</h2>
      <div className="inline-field">
        <div>
          <strong>{translate('Importa offerta Brelvon')}</strong>
          <p className="card__note">
            {translate('Da un file Excel con i fogli "Dettaglio aree" e "listino": crea un nuovo progetto (zone e dispositivi) direttamente in questa organizzazione.')}
          </p>
        </div>
        <button
          type="button"
          className="button button--secondary"
          onClick={() => {
            setError(null);
            setOpen(true);
          }}
        >
          {translate('Importa da Excel')}
        </button>
      </div>
      {error && (
        <p className="status-line status-line--error" role="alert">
          {error}
        </p>
      )}
      {open && (
        <ExcelImportDialog
          format="brelvon"
          title={translate('Importa offerta Brelvon')}
          importingMessage={translate('Creazione del progetto e salvataggio in "{0}"...', [organization.name])}
          libraryScope={`org:${organization.id}`}
          carryFromScope={`acct:${userId}`}
          loadProductCodes={() => services.listOrganizationCatalog(organization.id)}
          library={services.library}
          onClose={() => setOpen(false)}
          onImported={(localId) => void imported(localId)}
        />
      )}
    </section>
  );
}
