// The right column of the Rack Layout while a library type is picked (from a device's details or
// from another view's library): the type's own panel, where it is edited and added to the project.
// Picking a device or an accessory in a rack brings the rack details back.
import { translate } from '../../i18n';
import { LibraryItemPanel } from '../TypeEditor/LibraryItemPanel';

export function RackTypeDetails({ typeId, projectId }: { typeId: string; projectId: string }) {
  return (
    <section className="rack-type-details" data-role="rack-type-details" data-type-id={typeId} aria-label={translate('Proprietà')}>
      <h4>{translate('Proprietà')}</h4>
      <LibraryItemPanel key={typeId} typeId={typeId} projectId={projectId} />
    </section>
  );
}
