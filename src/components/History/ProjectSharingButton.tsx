// "Condivisione" on a cloud project's row: opens the sharing dialog of that project.
import { useState } from 'react';
import { translate } from '../../i18n';
import { ProjectSharingDialog } from './ProjectSharingDialog';

export interface ProjectSharingButtonProps {
  cloudProjectId: string;
  organizationId: string;
  ownerId: string | null;
  disabled?: boolean;
}

export function ProjectSharingButton({ cloudProjectId, organizationId, ownerId, disabled = false }: ProjectSharingButtonProps) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" className="button button--quiet button--small" disabled={disabled} onClick={() => setOpen(true)}>
        {translate('Condivisione')}
      </button>
      {open && <ProjectSharingDialog cloudProjectId={cloudProjectId} organizationId={organizationId} ownerId={ownerId} onClose={() => setOpen(false)} />}
    </>
  );
}
